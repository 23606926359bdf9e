// Fuzz target: the map check, the grid load and reload, and the store, on images made from a
// compact description.
//
// Input: byte 0 bits 0 and 1 pick the load: 0 ReloadTileElements, 1 LoadTileElements, 2 and 3
// ReloadTileElements from the image the grid was last loaded from (the session's open; when the
// last load failed, from no image, so that the grid itself is read). Bit 2 ends the image right
// after the described lists, and bits 3 to 7 give a count n. Then records: two bytes
// (little-endian) of plain tiles to lay first, one byte k, and 8 * (k + 1) raw element bytes,
// whose flags decide where their lists end. Without bit 2 the image is completed with plain
// tiles and n tail bytes; with it, n bytes are cut off its end. A plain tile is one flagged
// surface. The grid lives from run to run, as the session's does.
#include <algorithm>
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "codec/memory_stream.h"
#include "park/tile_elements.h"
#include "require.h"
#include "support/reference_model.h"

namespace {

using namespace pomvale;

constexpr std::array<std::uint8_t, 8> kPlainTile = {0x00, 0x80, 14, 14, 0, 0, 0, 0};
constexpr std::size_t kTileBytes = sizeof(Tile);

void LayPlainTiles(std::vector<std::uint8_t>& image, std::size_t count) {
  static const std::vector<std::uint8_t> kPlainMap = [] {
    std::vector<std::uint8_t> map;
    for (int i = 0; i < kTileCount; ++i) {
      map.insert(map.end(), kPlainTile.begin(), kPlainTile.end());
    }
    return map;
  }();
  const auto bytes = static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, kTileCount) * 8);
  image.insert(image.end(), kPlainMap.begin(), kPlainMap.begin() + bytes);
}

enum class Load { kReload, kFullClear, kReloadFromLastImage };

// Makes the image that `data` describes in `image`, and says how the grid is to load it.
Load Describe(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& image) {
  image.clear();
  if (data.empty()) return Load::kReload;
  const Load load = static_cast<Load>(std::min(data[0] & 0x03, 2));
  const bool endAfterLists = (data[0] & 0x04) != 0;
  const std::size_t count = data[0] >> 3;
  for (std::size_t i = 0; i < kMapRegionOffset; ++i) {
    image.push_back(static_cast<std::uint8_t>(0xA0 + i));
  }

  std::size_t at = 1;
  while (at + 3 <= data.size()) {
    const std::size_t plain = (data[at] | std::size_t{data[at + 1]} << 8) % kTileCount;
    const std::size_t bytes = std::min<std::size_t>((data[at + 2] + 1) * 8, data.size() - at - 3);
    at += 3;
    LayPlainTiles(image, plain);
    image.insert(image.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + bytes));
    at += bytes;
  }
  if (endAfterLists) {
    image.resize(image.size() - std::min(count, image.size()));
    return load;
  }
  // Whole elements from here on, so that the plain tiles are read as such.
  image.resize((image.size() + 7) / 8 * 8, 0);
  LayPlainTiles(image, kTileCount);
  const test::ModelMap laid = test::ModelCheckMap(image);
  if (laid.verdict == test::ModelMapVerdict::kSound) image.resize(laid.regionEnd);
  for (std::size_t i = 0; i < count; ++i) image.push_back(static_cast<std::uint8_t>(i * 7 + 1));
  return load;
}

MapFault Expected(test::ModelMapVerdict verdict) {
  switch (verdict) {
    case test::ModelMapVerdict::kSound:
      return MapFault::kNone;
    case test::ModelMapVerdict::kEndsInsideMap:
      return MapFault::kEndsInsideMap;
    case test::ModelMapVerdict::kTileTooLong:
      break;
  }
  return MapFault::kTileTooLong;
}

std::uint64_t Word(const void* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof(word));
  return word;
}

// A plain tile, or an empty one, read as two words: a comparison call per tile would cost more
// than the load.
bool HoldsSimpleTile(const Tile& tile, bool plain) {
  return Word(tile[0].bytes.data()) == (plain ? Word(kPlainTile.data()) : 0) &&
         Word(tile[1].bytes.data()) == 0;
}

// The tile holds `length` bytes from `source` and zeros after them.
bool TileHolds(const Tile& tile, const std::uint8_t* source, std::size_t length) {
  static constexpr Tile kEmpty{};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(tile.data());
  return (length == 0 || std::memcmp(bytes, source, length) == 0) &&
         std::memcmp(bytes + length, kEmpty.data(), kTileBytes - length) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TileElementGrid& grid = *MakeTileElementGrid().release();
  // Tiles that held more than a plain tile or nothing after the last run: a reload must clear
  // what they held, so they are checked whole.
  static std::bitset<kTileCount> lastUnusual;
  // Kept from run to run: buffers of this size made afresh would cost more than the load.
  static MemoryStream image;
  static MemoryStream stored;
  // The image the grid holds the lists of, when its last load succeeded; empty otherwise.
  static std::vector<std::uint8_t> loadedFrom;
  static std::vector<test::ModelTileBytes> tiles;

  const Load load = Describe(std::span(data, size), image.Buffer());
  const std::span<const std::uint8_t> bytes = image.Bytes();
  const test::ModelMap model = test::ModelCheckMap(bytes);
  const MapFault expected = Expected(model.verdict);

  const MapCheck check = CheckMapRegion(bytes);
  POMVALE_REQUIRE(check.fault == expected);
  if (expected == MapFault::kNone) {
    POMVALE_REQUIRE(check.regionEnd == model.regionEnd);
    POMVALE_REQUIRE(check.elementCount == (model.regionEnd - kMapRegionOffset) / 8);
  } else {
    POMVALE_REQUIRE(check.row * kMapColumns + check.column == model.faultTile);
  }

  MapFault loaded = MapFault::kNone;
  switch (load) {
    case Load::kReload:
      loaded = ReloadTileElements(image, grid);
      break;
    case Load::kFullClear:
      loaded = LoadTileElements(image, grid);
      break;
    case Load::kReloadFromLastImage:
      loaded = ReloadTileElements(image, loadedFrom, grid);
      break;
  }
  if (loaded == MapFault::kNone) {
    loadedFrom.assign(bytes.begin(), bytes.end());
  } else {
    loadedFrom.clear();
  }

  POMVALE_REQUIRE(loaded == expected);

  test::ModelLoadMap(bytes, tiles);
  std::bitset<kTileCount> unusual;
  for (std::size_t index = 0; index < kTileCount; ++index) {
    const test::ModelTileBytes& tile = tiles[index];
    unusual[index] = tile.length != 0 && !(tile.length == 8 && Word(bytes.data() + tile.offset) ==
                                                                   Word(kPlainTile.data()));
  }
  // Reading all 16,384 tiles costs as much as loading them, so a tile that is plain (or empty)
  // now and was before is checked when a tile beside it is not, and one in 31 of the rest.
  for (std::size_t index = 0; index < kTileCount; ++index) {
    const test::ModelTileBytes& tile = tiles[index];
    const Tile& held = grid[index / kMapColumns][index % kMapColumns];
    if (unusual[index] || lastUnusual[index]) {
      POMVALE_REQUIRE(
          TileHolds(held, bytes.data() + std::min(tile.offset, bytes.size()), tile.length));
      continue;
    }
    const bool besideUnusual =
        (index > 0 && unusual[index - 1]) || (index + 1 < kTileCount && unusual[index + 1]);
    if (besideUnusual || index % 31 == 0) POMVALE_REQUIRE(HoldsSimpleTile(held, tile.length != 0));
  }
  lastUnusual = unusual;

  if (expected == MapFault::kNone) {
    // Storing the grid just loaded gives the image back.
    stored.Buffer().assign(bytes.begin(), bytes.end());
    StoreTileElements(stored, grid);
    POMVALE_REQUIRE(stored.Buffer() == image.Buffer());
    POMVALE_REQUIRE(stored.Position() == model.regionEnd);
  } else {
    // The session never keeps a grid whose load failed. Left empty, the tiles after the fault
    // would each cost the next reload a 64-slot search for a flag: they get their plain tile.
    for (int index = model.faultTile + 1; index < kTileCount; ++index) {
      std::memcpy(grid[index / kMapColumns][index % kMapColumns][0].bytes.data(), kPlainTile.data(),
                  kPlainTile.size());
    }
  }
  return 0;
}
