// Fuzz target: the map check, the grid load and reload, and the store, on images made from a
// compact description.
//
// Input: byte 0 bits 0 and 1 pick the load: 0 ReloadTileElements, 1 LoadTileElements, 2
// ReloadTileElements from the image the grid was last loaded from (when the last load failed,
// from no image, so that the grid itself is read), 3 a new session's open: the
// map check gives each tile's length and LoadCheckedTileElements fills a cleared grid from them
// (LoadTileElements when the check finds a fault). Bit 2 ends the image right
// after the described lists, and bits 3 to 7 give a count n. Then records: two bytes
// (little-endian) of plain tiles to lay first, one byte k, and 8 * (k + 1) raw element bytes,
// whose flags decide where their lists end. Without bit 2 the image is completed with plain
// tiles and n tail bytes; with it, n bytes are cut off its end. A plain tile is one flagged
// surface. The grid lives from run to run, as the session's does.
#include <algorithm>
#include <array>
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
constexpr std::size_t kLineBytes = 64;
constexpr int kSampleStride = 31;

std::uint64_t Word(const void* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof(word));
  return word;
}

enum class Load { kReload, kFullClear, kReloadFromLastImage, kCheckedIntoClearGrid };

// A stretch of plain tiles' elements that the description laid, [begin, end) in the image.
struct PlainRun {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// A tile whose list is more than one plain tile's element, or the tile at fault.
struct ListedTile {
  int tile = 0;
  test::ModelTileBytes bytes;
};

// A described image and what the byte-at-a-time walk finds in it. The description knows where it
// laid plain tiles, and a tile that starts on one of them is that plain tile and no more, so only
// the other lists are walked and kept: walking and keeping all 16,384 on every run cost the
// target a third of its time.
struct Described {
  explicit Described(ByteBuffer& buffer) : image(&buffer) {}

  ByteBuffer* image;
  Load load = Load::kReload;
  std::vector<PlainRun> plainRuns;  // in order
  test::ModelMapVerdict verdict = test::ModelMapVerdict::kSound;
  int faultTile = 0;
  std::size_t regionEnd = 0;
  // In tile order; every other tile is plain, or empty after a fault.
  std::vector<ListedTile> listed;

  void LayPlainTiles(std::size_t count) {
    static const std::vector<std::uint8_t> kPlainMap = [] {
      std::vector<std::uint8_t> map;
      for (int i = 0; i < kTileCount; ++i) {
        map.insert(map.end(), kPlainTile.begin(), kPlainTile.end());
      }
      return map;
    }();
    const auto bytes = static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, kTileCount) * 8);
    plainRuns.push_back({image->size(), image->size() + static_cast<std::size_t>(bytes)});
    image->insert(image->end(), kPlainMap.begin(), kPlainMap.begin() + bytes);
  }

  // Walks the tile lists of the image as it stands.
  void Walk() {
    const std::span<const std::uint8_t> bytes(*image);
    // Runs begin on element boundaries; an element cut short by the image's end is no plain tile.
    const std::size_t wholeEnd =
        bytes.size() - (bytes.size() - std::min(bytes.size(), kMapRegionOffset)) % 8;
    std::size_t at = kMapRegionOffset;
    int tile = 0;
    auto run = plainRuns.begin();
    while (tile < kTileCount) {
      while (run != plainRuns.end() && std::min(run->end, wholeEnd) <= at) ++run;
      if (run != plainRuns.end() && run->begin <= at) {
        const std::size_t tiles = std::min<std::size_t>(
            (std::min(run->end, wholeEnd) - at) / 8, static_cast<std::size_t>(kTileCount - tile));
        tile += static_cast<int>(tiles);
        at += tiles * 8;
        continue;
      }
      const test::ModelTileList list = test::ModelWalkTile(bytes, at);
      if (list.verdict != test::ModelMapVerdict::kSound) {
        listed.push_back({tile, list.bytes});
        verdict = list.verdict;
        faultTile = tile;
        return;
      }
      if (list.bytes.length != 8 || Word(bytes.data() + at) != Word(kPlainTile.data())) {
        listed.push_back({tile, list.bytes});
      }
      at += list.bytes.length;
      ++tile;
    }
    regionEnd = at;
  }

  // What loading the map puts into the tile: `length` bytes from `source`, zeros after them.
  std::pair<const std::uint8_t*, std::size_t> At(int tile) const {
    const auto found =
        std::lower_bound(listed.begin(), listed.end(), tile,
                         [](const ListedTile& t, int index) { return t.tile < index; });
    if (found != listed.end() && found->tile == tile) {
      return {image->data() + std::min(found->bytes.offset, image->size()), found->bytes.length};
    }
    if (verdict != test::ModelMapVerdict::kSound && tile > faultTile) return {nullptr, 0};
    return {kPlainTile.data(), kPlainTile.size()};
  }
};

// Makes the image that `data` describes in `described`, and says how the grid is to load it and
// what the walk finds in it.
void Describe(std::span<const std::uint8_t> data, Described& described) {
  ByteBuffer& image = *described.image;
  image.clear();
  described.plainRuns.clear();
  described.listed.clear();
  described.verdict = test::ModelMapVerdict::kSound;
  described.load = data.empty() ? Load::kReload : static_cast<Load>(data[0] & 0x03);
  if (data.empty()) {
    described.Walk();
    return;
  }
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
    described.LayPlainTiles(plain);
    image.insert(image.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                 data.begin() + static_cast<std::ptrdiff_t>(at + bytes));
    at += bytes;
  }
  if (endAfterLists) {
    image.resize(image.size() - std::min(count, image.size()));
    described.Walk();
    return;
  }
  // Whole elements from here on, so that the plain tiles are read as such.
  image.resize((image.size() + 7) / 8 * 8, 0);
  described.LayPlainTiles(kTileCount);
  described.Walk();
  if (described.verdict == test::ModelMapVerdict::kSound) image.resize(described.regionEnd);
  for (std::size_t i = 0; i < count; ++i) image.push_back(static_cast<std::uint8_t>(i * 7 + 1));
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

// The first `checked` bytes of the tile hold `length` bytes from `source` and zeros after them.
bool TileHolds(const Tile& tile, const std::uint8_t* source, std::size_t length,
               std::size_t checked) {
  static constexpr Tile kEmpty{};
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(tile.data());
  return (length == 0 || std::memcmp(bytes, source, length) == 0) &&
         std::memcmp(bytes + length, kEmpty.data(), checked - length) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TileElementGrid& grid = *MakeTileElementGrid().release();
  // Kept from run to run: buffers of this size made afresh would cost more than the load.
  static MemoryStream image;
  static MemoryStream stored;
  static Described described(image.Buffer());
  // The image the grid holds the lists of, when its last load succeeded; empty otherwise.
  static std::vector<std::uint8_t> loadedFrom;
  // Tiles that hold more than a plain tile or nothing, now and after the last run: a reload must
  // clear what the last ones held, so both are checked whole.
  static std::vector<int> unusual;
  static std::vector<int> lastUnusual;
  // Which one in kSampleStride of the other tiles this run checks: every tile in turn.
  static int samplePhase = 0;

  Describe(std::span(data, size), described);
  const std::span<const std::uint8_t> bytes = image.Bytes();
  const MapFault expected = Expected(described.verdict);

  // Given to the check only where the session asks for the lengths.
  static TileLengths lengths;
  const bool withLengths = described.load == Load::kCheckedIntoClearGrid;
  const MapCheck check = CheckMapRegion(bytes, withLengths ? &lengths : nullptr);
  POMVALE_REQUIRE(check.fault == expected);
  if (expected == MapFault::kNone) {
    POMVALE_REQUIRE(check.regionEnd == described.regionEnd);
    POMVALE_REQUIRE(check.elementCount == (described.regionEnd - kMapRegionOffset) / 8);
  } else {
    POMVALE_REQUIRE(check.row * kMapColumns + check.column == described.faultTile);
  }

  MapFault loaded = MapFault::kNone;
  switch (described.load) {
    case Load::kReload:
      loaded = ReloadTileElements(image, grid);
      break;
    case Load::kFullClear:
      loaded = LoadTileElements(image, grid);
      break;
    case Load::kReloadFromLastImage:
      loaded = ReloadTileElements(image, loadedFrom, grid);
      break;
    case Load::kCheckedIntoClearGrid:
      // The session's own fallback clears the grid itself.
      if (check.fault == MapFault::kNone) {
        std::memset(&grid, 0, sizeof(grid));
        LoadCheckedTileElements(image, lengths, grid);
      } else {
        loaded = LoadTileElements(image, grid);
      }
      break;
  }
  if (loaded == MapFault::kNone) {
    loadedFrom.assign(bytes.begin(), bytes.end());
  } else {
    loadedFrom.clear();
  }

  POMVALE_REQUIRE(loaded == expected);

  const auto holdsWhatLoads = [&](int index, std::size_t checked = kTileBytes) {
    const auto [source, length] = described.At(index);
    return TileHolds(grid[index / kMapColumns][index % kMapColumns], source, length,
                     std::max(checked, length));
  };
  unusual.clear();
  for (const ListedTile& tile : described.listed) {
    if (tile.bytes.length != 0) unusual.push_back(tile.tile);
  }
  // Reading all 16,384 tiles costs as much as loading them. Every tile that held or holds more
  // than a plain tile is checked whole, with the tiles beside the ones that do, where a slip would
  // land; of one in kSampleStride of all the tiles, the first line is checked, which is all that a
  // load writes into a tile that holds a plain tile now and held no more before.
  for (const int index : unusual) {
    POMVALE_REQUIRE(holdsWhatLoads(index));
    if (index > 0) POMVALE_REQUIRE(holdsWhatLoads(index - 1));
    if (index + 1 < kTileCount) POMVALE_REQUIRE(holdsWhatLoads(index + 1));
  }
  for (const int index : lastUnusual) POMVALE_REQUIRE(holdsWhatLoads(index));
  for (int index = samplePhase; index < kTileCount; index += kSampleStride) {
    POMVALE_REQUIRE(holdsWhatLoads(index, kLineBytes));
  }
  if (withLengths && expected == MapFault::kNone) {
    const auto lengthIs = [&](int index) {
      return lengths[static_cast<std::size_t>(index)] * std::size_t{8} ==
             described.At(index).second;
    };
    for (const int index : unusual) POMVALE_REQUIRE(lengthIs(index));
    for (int index = samplePhase; index < kTileCount; index += kSampleStride) {
      POMVALE_REQUIRE(lengthIs(index));
    }
  }
  samplePhase = (samplePhase + 1) % kSampleStride;
  std::swap(unusual, lastUnusual);

  if (expected == MapFault::kNone) {
    // Storing the grid just loaded gives the image back.
    stored.Buffer().assign(bytes.begin(), bytes.end());
    StoreTileElements(stored, grid);
    POMVALE_REQUIRE(stored.Buffer() == image.Buffer());
    POMVALE_REQUIRE(stored.Position() == described.regionEnd);
  } else {
    // The session never keeps a grid whose load failed. Left empty, the tiles after the fault
    // would each cost the next reload a 64-slot search for a flag: they get their plain tile.
    for (int index = described.faultTile + 1; index < kTileCount; ++index) {
      std::memcpy(grid[index / kMapColumns][index % kMapColumns][0].bytes.data(), kPlainTile.data(),
                  kPlainTile.size());
    }
  }
  return 0;
}
