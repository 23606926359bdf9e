// Loading the map region of a decoded image into the tile grid, storing it back, and checking it.
#include "park/tile_elements.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "codec/large_pages.h"
#include "codec/portability.h"

namespace pomvale {
namespace {

constexpr std::size_t kElementSize = sizeof(TTileElement);
constexpr std::size_t kTileBytes = kElementSize * kTileSlots;

constexpr unsigned kFlagBit = 8 + 7;  // bit 7 of byte 1 of an element read little-endian
// The same bit in an element read as a word of this machine's byte order.
constexpr unsigned kWordFlagBit = std::endian::native == std::endian::little ? kFlagBit : 48 + 7;
constexpr std::size_t kFlagGroup = 8;
constexpr std::size_t kLineBytes = kFlagGroup * kElementSize;

// The element at `bytes` as one word. A copy of a fixed eight bytes into a word is a single load,
// also under the address sanitizer, which turns a longer copy, or one into an array, into a call
// that checks the whole range.
std::uint64_t ElementWord(const std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof(word));
  return word;
}

// Bit k set when element k of the `count` (at most 64) elements at `elements` carries the flag.
std::uint64_t FlagsOf(const std::uint8_t* elements, std::size_t count) {
  std::uint64_t flags = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const bool flagged = (elements[k * kElementSize + 1] & kLastElementFlag) != 0;
    flags |= static_cast<std::uint64_t>(flagged) << k;
  }
  return flags;
}

std::uint8_t* TileBytes(Tile& tile) {
  return reinterpret_cast<std::uint8_t*>(tile.data());
}
const std::uint8_t* TileBytes(const Tile& tile) {
  return reinterpret_cast<const std::uint8_t*>(tile.data());
}

constexpr std::size_t kTileLines = kTileSlots / kFlagGroup;

// Bit k set when element k of line `kLine` of the tile carries the flag: one word per element,
// spelled out so that no loop or byte load is left. Reached through the tile, whose alignment
// and size the compiler then knows: the words are read as a few wide loads, and the sanitizers
// check the line as one range rather than word by word.
template <std::size_t kLine, std::size_t... k>
std::uint64_t LineFlags(const Tile& tile, std::index_sequence<k...>) {
  const std::uint8_t* const line = TileBytes(tile) + kLine * kLineBytes;
  return ((((ElementWord(line + k * kElementSize) >> kWordFlagBit) & 1u) << k) | ...);
}
template <std::size_t kLine>
std::uint64_t LineFlags(const Tile& tile) {
  return LineFlags<kLine>(tile, std::make_index_sequence<kFlagGroup>());
}

// Copies the first line of the tile to `to` in pieces of sixteen bytes: the widest stores that
// plain code gets, which the sanitizers check as a range each rather than byte by byte.
template <std::size_t... k>
void CopyFirstLine(std::uint8_t* to, const Tile& tile, std::index_sequence<k...>) {
  const std::uint8_t* const line = TileBytes(tile);
  Bytes16 piece;
  ((std::memcpy(&piece, line + k * kBytes16Size, kBytes16Size),
    std::memcpy(to + k * kBytes16Size, &piece, kBytes16Size)),
   ...);
}
void CopyFirstLine(std::uint8_t* to, const Tile& tile) {
  CopyFirstLine(to, tile, std::make_index_sequence<kLineBytes / kBytes16Size>());
}

// The number of elements of the tile from line `kLine` on up to and including the first flagged
// one, counted from the tile's start, or 0 when none is flagged. Tiles hold a few elements of
// varied length, so the flags are gathered a line at a time rather than tested with a branch each.
template <std::size_t kLine = 0>
std::size_t ElementsToFlag(const Tile& tile) {
  const std::uint64_t flags = LineFlags<kLine>(tile);
  if (flags != 0) return kLine * kFlagGroup + static_cast<std::size_t>(std::countr_zero(flags)) + 1;
  if constexpr (kLine + 1 < kTileLines) {
    return ElementsToFlag<kLine + 1>(tile);
  } else {
    return 0;
  }
}

// What is wrong with a tile whose next `room` complete elements of the image carry no flag: 64 of
// them without one make it too long, fewer mean the image ends inside it.
MapFault UnflaggedTileFault(std::size_t room) {
  return room >= static_cast<std::size_t>(kTileSlots) ? MapFault::kTileTooLong
                                                      : MapFault::kEndsInsideMap;
}

Tile& TileAt(TileElementGrid& grid, std::size_t index) {
  return grid[index / kMapColumns][index % kMapColumns];
}

// The map check's walk; when `lengths` is given, each tile's count of elements goes into it as the
// walk passes the tile, so that on a fault it holds those of the tiles before the one at fault.
MapCheck WalkMapRegion(std::span<const std::uint8_t> image, std::uint8_t* lengths) {
  constexpr std::size_t kBlock = 64;
  const std::size_t elements =
      image.size() > kMapRegionOffset ? (image.size() - kMapRegionOffset) / kElementSize : 0;
  // An image too short for any element may have no bytes at all, and no offset may be added then.
  const std::uint8_t* const region = elements > 0 ? image.data() + kMapRegionOffset : nullptr;
  // Every flag ends a tile, so the walk goes from flag to flag over the flags of 64 elements at a
  // time; a tile is too long where two flags lie 64 or more elements apart.
  std::size_t start = 0;  // the current tile's first element, counted from the region's start
  int tiles = 0;
  for (std::size_t first = 0; first < elements && tiles < kTileCount; first += kBlock) {
    const std::size_t count = std::min(kBlock, elements - first);
    const std::uint8_t* const block = region + first * kElementSize;
    std::uint64_t flags =
        count == kBlock ? BitOfEachOf64Words<kFlagBit>(block) : FlagsOf(block, count);
    if (flags == 0) continue;
    // Only the block's first flag can lie 64 or more elements after the flag before it.
    if (first + static_cast<std::size_t>(std::countr_zero(flags)) - start >=
        static_cast<std::size_t>(kTileSlots)) {
      break;
    }
    // A block that cannot reach the last tile needs no count of its flags, which baseline x86-64
    // takes in a library call.
    if (tiles + static_cast<int>(kBlock) <= kTileCount ||
        tiles + std::popcount(flags) <= kTileCount) {
      if (lengths == nullptr) {
        tiles += std::popcount(flags);
        start = first + kBlock - static_cast<std::size_t>(std::countl_zero(flags));
        continue;
      }
      do {
        const std::size_t flagged = first + static_cast<std::size_t>(std::countr_zero(flags));
        lengths[tiles++] = static_cast<std::uint8_t>(flagged - start + 1);
        start = flagged + 1;
        flags &= flags - 1;
      } while (flags != 0);
      continue;
    }
    // The block where the map ends: its flags up to the last tile's.
    while (tiles < kTileCount) {
      const std::size_t flagged = first + static_cast<std::size_t>(std::countr_zero(flags));
      if (lengths != nullptr) lengths[tiles] = static_cast<std::uint8_t>(flagged - start + 1);
      start = flagged + 1;
      flags &= flags - 1;
      ++tiles;
    }
  }
  MapCheck check;
  if (tiles < kTileCount) {
    check.fault = UnflaggedTileFault(elements - start);
    check.row = tiles / kMapColumns;
    check.column = tiles % kMapColumns;
    return check;
  }
  check.elementCount = start;
  check.regionEnd = kMapRegionOffset + start * kElementSize;
  return check;
}

// What the grid may hold before a load writes into it.
enum class GridBefore {
  kClear,         // nothing at all
  kListsOnly,     // nothing after any tile's flagged element
  kKnownLengths,  // the lists whose lengths are given, and nothing after them
};

// What a load knows of the grid before it: the kind, and for known lengths each tile's count of
// elements, in tile order.
struct GridState {
  GridBefore before;
  const std::uint8_t* lengths = nullptr;
};

// The number of elements that tile `index` holds before the load writes into it.
std::size_t HeldElements(const Tile& tile, const GridState& state, std::size_t index) {
  switch (state.before) {
    case GridBefore::kClear:
      break;
    case GridBefore::kListsOnly:
      return static_cast<std::size_t>(TileLength(tile));
    case GridBefore::kKnownLengths:
      return state.lengths[index];
  }
  return 0;
}

// Entry n keeps the first n elements of a line of eight and clears the others.
constexpr auto kLineMasks = [] {
  std::array<std::array<std::uint64_t, kFlagGroup>, kFlagGroup + 1> masks{};
  for (std::size_t n = 0; n <= kFlagGroup; ++n) {
    for (std::size_t k = 0; k < n; ++k) masks[n][k] = ~std::uint64_t{0};
  }
  return masks;
}();

// Fills the first `tiles` tiles from the lists of the map region whose lengths are given, and
// clears what each held beyond its new list. Returns the offset just past those lists. Lists that
// fit in the tile's first line, with what the tile held before, are written as that whole line:
// most tiles, with no branch on their length.
std::size_t FillTiles(std::span<const std::uint8_t> bytes, const std::uint8_t* lengths,
                      std::size_t tiles, const GridState& state, TileElementGrid& grid) {
  std::size_t offset = kMapRegionOffset;
  for (std::size_t row = 0; row * kMapColumns < tiles; ++row) {
    TileRow& tileRow = grid[row];
    const std::size_t columns = std::min<std::size_t>(kMapColumns, tiles - row * kMapColumns);
    for (std::size_t column = 0; column < columns; ++column) {
      Tile& tile = tileRow[column];
      const std::size_t index = row * kMapColumns + column;
      const std::size_t elements = lengths[index];
      const std::size_t held = HeldElements(tile, state, index);
      const std::uint8_t* const source = bytes.data() + offset;
      if (elements <= kFlagGroup && held <= kFlagGroup && bytes.size() - offset >= kLineBytes) {
        StoreMaskedLine(TileBytes(tile), source, kLineMasks[elements].data());
      } else {
        std::memcpy(TileBytes(tile), source, elements * kElementSize);
        if (held > elements) {
          std::memset(TileBytes(tile) + elements * kElementSize, 0,
                      (held - elements) * kElementSize);
        }
      }
      offset += elements * kElementSize;
    }
  }
  return offset;
}

// Fills every tile from the map region that `check` and `lengths` describe, as the walk found
// them, and clears what each tile held beyond its new list. The tile at fault, if any, keeps the
// bytes of the image that follow the lists before it, up to a whole tile, as a read would; the
// tiles after it are left empty.
MapFault FillGrid(std::span<const std::uint8_t> bytes, const MapCheck& check,
                  const TileLengths& lengths, const GridState& state, TileElementGrid& grid) {
  if (check.fault == MapFault::kNone) {
    FillTiles(bytes, lengths.data(), kTileCount, state, grid);
    return MapFault::kNone;
  }
  const std::size_t faultTile = static_cast<std::size_t>(check.row * kMapColumns + check.column);
  const std::size_t offset = FillTiles(bytes, lengths.data(), faultTile, state, grid);
  for (std::size_t index = faultTile; index < kTileCount; ++index) {
    Tile& tile = TileAt(grid, index);
    const std::size_t held = HeldElements(tile, state, index) * kElementSize;
    std::size_t length = 0;
    if (index == faultTile) {
      length = std::min(bytes.size() - std::min(offset, bytes.size()), kTileBytes);
      if (length > 0) std::memcpy(TileBytes(tile), bytes.data() + offset, length);
    }
    if (held > length) std::memset(TileBytes(tile) + length, 0, held - length);
  }
  return check.fault;
}

// What a grid last loaded from `loadedFrom` holds: the lengths of that image's lists, put in
// `held`, or, when that image does not walk whole, only that nothing lies after any flag.
GridState LoadedFromState(std::span<const std::uint8_t> loadedFrom, TileLengths& held) {
  if (WalkMapRegion(loadedFrom, held.data()).fault != MapFault::kNone) {
    return {GridBefore::kListsOnly};
  }
  return {GridBefore::kKnownLengths, held.data()};
}

// Walks the map region of `image` and fills the grid from it.
MapFault WalkAndFillGrid(std::span<const std::uint8_t> image, const GridState& state,
                         TileElementGrid& grid) {
  TileLengths lengths;
  const MapCheck check = WalkMapRegion(image, lengths.data());
  return FillGrid(image, check, lengths, state, grid);
}

}  // namespace

std::unique_ptr<TileElementGrid> MakeTileElementGrid() {
  // Left uninitialised until the page hint is given, then cleared.
  std::unique_ptr<TileElementGrid> grid(new TileElementGrid);
  AdviseLargePages(grid.get(), sizeof(TileElementGrid));
  std::memset(grid.get(), 0, sizeof(TileElementGrid));
  return grid;
}

int TileLength(const Tile& tile) {
  const std::size_t elements = ElementsToFlag(tile);
  return elements != 0 ? static_cast<int>(elements) : kTileSlots;
}

MapCheck CheckMapRegion(std::span<const std::uint8_t> image, TileLengths* lengths) {
  return WalkMapRegion(image, lengths != nullptr ? lengths->data() : nullptr);
}

MapFault LoadTileElements(const MemoryStream& image, TileElementGrid& grid) {
  std::memset(&grid, 0, sizeof(grid));
  return WalkAndFillGrid(image.Bytes(), {GridBefore::kClear}, grid);
}

MapFault ReloadTileElements(const MemoryStream& image, TileElementGrid& grid) {
  return WalkAndFillGrid(image.Bytes(), {GridBefore::kListsOnly}, grid);
}

MapFault ReloadTileElements(const MemoryStream& image, std::span<const std::uint8_t> loadedFrom,
                            TileElementGrid& grid) {
  TileLengths lengths;
  const MapCheck check = WalkMapRegion(image.Bytes(), lengths.data());
  TileLengths held;
  return FillGrid(image.Bytes(), check, lengths, LoadedFromState(loadedFrom, held), grid);
}

void ReloadCheckedTileElements(const MemoryStream& image, const TileLengths& lengths,
                               const TileLengths& heldLengths, TileElementGrid& grid) {
  FillTiles(image.Bytes(), lengths.data(), kTileCount,
            {GridBefore::kKnownLengths, heldLengths.data()}, grid);
}

void LoadCheckedTileElements(const MemoryStream& image, const TileLengths& lengths,
                             TileElementGrid& clearGrid) {
  FillTiles(image.Bytes(), lengths.data(), kTileCount, {GridBefore::kClear}, clearGrid);
}

void StoreTileElements(MemoryStream& image, const TileElementGrid& grid) {
  const std::span<std::uint8_t> bytes = image.Bytes();
  std::size_t offset = kMapRegionOffset;
  std::size_t index = 0;
  for (const auto& tileRow : grid) {
    for (const Tile& tile : tileRow) {
      const std::size_t tileIndex = index++;
      // The region never reaches past the image it was loaded from; clip rather than grow.
      if (offset >= bytes.size()) {
        image.Seek(offset);
        return;
      }
      const std::uint64_t flags = LineFlags<0>(tile);
      const std::size_t room = bytes.size() - offset;
      // Most lists end in their tile's first line, which is then written whole, without a copy of
      // varied length: what it writes past the list lies under the lists of the seven or more
      // tiles after it, one element or more each, which are written next.
      if (flags != 0 && tileIndex + kFlagGroup <= kTileCount && room >= kLineBytes) {
        CopyFirstLine(bytes.data() + offset, tile);
        offset += (static_cast<std::size_t>(std::countr_zero(flags)) + 1) * kElementSize;
        continue;
      }
      const std::size_t length =
          std::min(static_cast<std::size_t>(TileLength(tile)) * kElementSize, room);
      std::memcpy(bytes.data() + offset, tile.data(), length);
      offset += length;
    }
  }
  image.Seek(offset);
}

}  // namespace pomvale
