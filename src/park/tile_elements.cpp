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

// How one tile's list lies in the image, starting at `offset`.
struct TileSpan {
  std::size_t elements = 0;  // complete elements that belong to the tile (at most 64)
  MapFault fault = MapFault::kNone;
};

constexpr unsigned kFlagBit = 8 + 7;  // bit 7 of byte 1 of an element read little-endian
constexpr std::size_t kFlagGroup = 8;
constexpr std::size_t kLineBytes = kFlagGroup * kElementSize;
constexpr std::size_t kLoadPrefetchTiles = 32;
constexpr std::size_t kImagePrefetchDistance = 512;

// Bit k set when element k of the `count` (at most 64) elements at `elements` carries the flag.
// Callers pass a constant count where they can, so that the gathering is unrolled.
std::uint64_t FlagsOf(const std::uint8_t* elements, std::size_t count) {
  std::uint64_t flags = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const bool flagged = (elements[k * kElementSize + 1] & kLastElementFlag) != 0;
    flags |= static_cast<std::uint64_t>(flagged) << k;
  }
  return flags;
}

// Bit k set when element k of the line of eight elements at `line` carries the flag: one word per
// element, spelled out so that no loop or byte load is left.
template <std::size_t... k>
std::uint64_t LineFlags(const std::uint8_t* line, std::index_sequence<k...>) {
  std::uint64_t words[sizeof...(k)];
  std::memcpy(words, line, sizeof(words));
  if constexpr (std::endian::native == std::endian::big) {
    return FlagsOf(line, sizeof...(k));
  } else {
    return ((((words[k] >> kFlagBit) & 1u) << k) | ...);
  }
}
std::uint64_t LineFlags(const std::uint8_t* line) {
  return LineFlags(line, std::make_index_sequence<kFlagGroup>());
}

// The number of elements up to and including the first flagged one among the first `count`
// elements at `elements`, or 0 when none of them is flagged. Tiles hold a few elements of varied
// length, so the flags are gathered eight at a time rather than tested with a branch each.
std::size_t ElementsToFlag(const std::uint8_t* elements, std::size_t count) {
  for (std::size_t first = 0; first < count; first += kFlagGroup) {
    const std::uint8_t* group = elements + first * kElementSize;
    const std::size_t size = std::min(count - first, kFlagGroup);
    const std::uint64_t flags =
        size == kFlagGroup ? FlagsOf(group, kFlagGroup) : FlagsOf(group, size);
    if (flags != 0) return first + static_cast<std::size_t>(std::countr_zero(flags)) + 1;
  }
  return 0;
}

// What is wrong with a tile whose next `room` complete elements of the image carry no flag: 64 of
// them without one make it too long, fewer mean the image ends inside it.
MapFault UnflaggedTileFault(std::size_t room) {
  return room >= static_cast<std::size_t>(kTileSlots) ? MapFault::kTileTooLong
                                                      : MapFault::kEndsInsideMap;
}

// Finds the flag in byte 1 of each 8-byte element from `offset`, never looking past the image or
// past 64 elements.
TileSpan MeasureTile(const std::uint8_t* image, std::size_t size, std::size_t offset) {
  const std::size_t room = offset <= size ? (size - offset) / kElementSize : 0;
  const std::size_t limit = std::min<std::size_t>(room, kTileSlots);
  if (limit == 0) return {0, MapFault::kEndsInsideMap};
  const std::size_t elements = ElementsToFlag(image + offset, limit);
  if (elements != 0) return {elements, MapFault::kNone};
  return {limit, UnflaggedTileFault(room)};
}

std::uint8_t* TileBytes(Tile& tile) {
  return reinterpret_cast<std::uint8_t*>(tile.data());
}
const std::uint8_t* TileBytes(const Tile& tile) {
  return reinterpret_cast<const std::uint8_t*>(tile.data());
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

// Entry n keeps the first n elements of a line of eight and clears the others.
constexpr auto kLineMasks = [] {
  std::array<std::array<std::uint64_t, kFlagGroup>, kFlagGroup + 1> masks{};
  for (std::size_t n = 0; n <= kFlagGroup; ++n) {
    for (std::size_t k = 0; k < n; ++k) masks[n][k] = ~std::uint64_t{0};
  }
  return masks;
}();

// The common tile: its new list, and whatever it held before, end within its first line, so
// writing that one line (the list, then cleared slots) is the whole load. `source` has at least a
// line of bytes. Returns the list's size in bytes, or 0 when the tile needs the general load.
std::size_t LoadShortTile(const std::uint8_t* source, Tile& tile, const GridState& grid,
                          std::size_t index) {
  std::uint8_t* const target = TileBytes(tile);
  const std::uint64_t incoming = LineFlags(source);
  if (incoming == 0) return 0;
  // Known lengths spare reading the grid's line, which is rarely in the cache: the line is then
  // only written, and writes need not wait for it.
  if (grid.before == GridBefore::kKnownLengths && grid.lengths[index] > kFlagGroup) return 0;
  if (grid.before == GridBefore::kListsOnly && LineFlags(target) == 0) return 0;
  const std::size_t elements = static_cast<std::size_t>(std::countr_zero(incoming)) + 1;
  // Masks rather than a branch on the varied count, which would be mispredicted tile after tile.
  // The line is put together first and then written whole, in as few stores as the processor
  // allows: fewer stores per tile let more tiles' lines be on their way from memory at once.
  std::uint64_t line[kFlagGroup];
  std::memcpy(line, source, kLineBytes);
  for (std::size_t k = 0; k < kFlagGroup; ++k) line[k] &= kLineMasks[elements][k];
  std::memcpy(target, line, kLineBytes);
  return elements * kElementSize;
}

// Fills every tile from the map region and clears what the tile held beyond its new list.
MapFault FillGrid(const MemoryStream& image, TileElementGrid& grid, const GridState& state) {
  const std::span<const std::uint8_t> bytes = image.Bytes();
  std::size_t offset = kMapRegionOffset;
  MapFault fault = MapFault::kNone;
  const std::uint8_t* const gridBytes = reinterpret_cast<const std::uint8_t*>(&grid);
  std::size_t ahead = kLoadPrefetchTiles * kTileBytes;
  std::size_t index = 0;
  for (auto& tileRow : grid) {
    for (Tile& tile : tileRow) {
      const std::size_t tileIndex = index++;
      // Tiles lie 512 bytes apart and their first line is all most of them use: a stride the
      // hardware does not fetch ahead on its own. Fetched into the second-level cache, which
      // keeps more fetches in flight than the first.
      if (ahead < sizeof(grid)) PrefetchForWriteIntoSecondLevel(gridBytes + ahead);
      ahead += kTileBytes;
      const std::size_t available = bytes.size() - std::min(offset, bytes.size());
      // Where each tile's list starts hangs on the flags of the list before, so a wait for the
      // image's next line holds up everything after it; the image, read in order, is fetched a
      // few lines ahead.
      if (available > kImagePrefetchDistance) {
        PrefetchForRead(bytes.data() + offset + kImagePrefetchDistance);
      }
      if (fault == MapFault::kNone && available >= kLineBytes) {
        const std::size_t loaded = LoadShortTile(bytes.data() + offset, tile, state, tileIndex);
        offset += loaded;
        if (loaded != 0) continue;
      }
      // A tile without a flag counts as held whole.
      std::size_t held = 0;
      if (state.before == GridBefore::kListsOnly) {
        held = static_cast<std::size_t>(TileLength(tile)) * kElementSize;
      } else if (state.before == GridBefore::kKnownLengths) {
        held = std::size_t{state.lengths[tileIndex]} * kElementSize;
      }
      std::size_t length = 0;
      if (fault == MapFault::kNone) {
        const TileSpan measured = MeasureTile(bytes.data(), bytes.size(), offset);
        length = measured.elements * kElementSize;
        // A list cut short by the end of the image keeps the bytes that exist, as a read would.
        if (measured.fault == MapFault::kEndsInsideMap) length = std::min(available, kTileBytes);
        if (length > 0) std::memcpy(TileBytes(tile), bytes.data() + offset, length);
        fault = measured.fault;
        offset += length;
      }
      if (held > length) std::memset(TileBytes(tile) + length, 0, held - length);
    }
  }
  return fault;
}

// Fills every tile from a sound map region whose lengths are known, and clears what the tile
// held beyond its new list. Lists that fit in the tile's first line, with what the tile held
// before, are written as that whole line: most tiles, and no line is read first.
void FillCheckedGrid(std::span<const std::uint8_t> bytes, const TileLengths& lengths,
                     const GridState& state, TileElementGrid& grid) {
  std::size_t offset = kMapRegionOffset;
  std::size_t index = 0;
  for (auto& tileRow : grid) {
    for (Tile& tile : tileRow) {
      const std::size_t tileIndex = index++;
      const std::size_t elements = lengths[tileIndex];
      std::size_t held = 0;
      if (state.before == GridBefore::kListsOnly) {
        held = static_cast<std::size_t>(TileLength(tile));
      } else if (state.before == GridBefore::kKnownLengths) {
        held = state.lengths[tileIndex];
      }
      const std::uint8_t* const source = bytes.data() + offset;
      if (elements <= kFlagGroup && held <= kFlagGroup && bytes.size() - offset >= kLineBytes) {
        StreamMaskedLine(TileBytes(tile), source, kLineMasks[elements].data());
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
  StreamedWritesDone();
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
  const std::size_t elements = ElementsToFlag(TileBytes(tile), kTileSlots);
  return elements != 0 ? static_cast<int>(elements) : kTileSlots;
}

namespace {

// The map check's walk; when `lengths` is given, each tile's count of elements goes into it as the
// walk passes the tile.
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
    if (tiles + std::popcount(flags) <= kTileCount) {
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

}  // namespace

MapCheck CheckMapRegion(std::span<const std::uint8_t> image, TileLengths* lengths) {
  return WalkMapRegion(image, lengths != nullptr ? lengths->data() : nullptr);
}

MapFault LoadTileElements(const MemoryStream& image, TileElementGrid& grid) {
  std::memset(&grid, 0, sizeof(grid));
  return FillGrid(image, grid, {GridBefore::kClear});
}

MapFault ReloadTileElements(const MemoryStream& image, TileElementGrid& grid) {
  return FillGrid(image, grid, {GridBefore::kListsOnly});
}

MapFault ReloadTileElements(const MemoryStream& image, std::span<const std::uint8_t> loadedFrom,
                            TileElementGrid& grid) {
  TileLengths lengths;
  const MapFault fault = WalkMapRegion(image.Bytes(), lengths.data()).fault;
  if (fault != MapFault::kNone) {
    TileLengths held;
    if (WalkMapRegion(loadedFrom, held.data()).fault != MapFault::kNone) {
      return ReloadTileElements(image, grid);
    }
    return FillGrid(image, grid, {GridBefore::kKnownLengths, held.data()});
  }
  ReloadCheckedTileElements(image, lengths, loadedFrom, grid);
  return MapFault::kNone;
}

void ReloadCheckedTileElements(const MemoryStream& image, const TileLengths& lengths,
                               std::span<const std::uint8_t> loadedFrom, TileElementGrid& grid) {
  TileLengths held;
  if (WalkMapRegion(loadedFrom, held.data()).fault != MapFault::kNone) {
    FillCheckedGrid(image.Bytes(), lengths, {GridBefore::kListsOnly}, grid);
  } else {
    FillCheckedGrid(image.Bytes(), lengths, {GridBefore::kKnownLengths, held.data()}, grid);
  }
}

void LoadCheckedTileElements(const MemoryStream& image, const TileLengths& lengths,
                             TileElementGrid& clearGrid) {
  FillCheckedGrid(image.Bytes(), lengths, {GridBefore::kClear}, clearGrid);
}

void StoreTileElements(MemoryStream& image, const TileElementGrid& grid) {
  const std::span<std::uint8_t> bytes = image.Bytes();
  std::size_t offset = kMapRegionOffset;
  for (const auto& tileRow : grid) {
    for (const Tile& tile : tileRow) {
      // The region never reaches past the image it was loaded from; clip rather than grow.
      if (offset >= bytes.size()) {
        image.Seek(offset);
        return;
      }
      const std::size_t length = std::min(static_cast<std::size_t>(TileLength(tile)) * kElementSize,
                                          bytes.size() - offset);
      std::memcpy(bytes.data() + offset, tile.data(), length);
      offset += length;
    }
  }
  image.Seek(offset);
}

}  // namespace pomvale
