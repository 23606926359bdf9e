// TileElementGrid: the fixed 128 x 128 x 64 grid of tile elements, its load, store and tile walk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "codec/memory_stream.h"
#include "park/tile_element.h"

namespace pomvale {

inline constexpr int kMapRows = 128;
inline constexpr int kMapColumns = 128;
inline constexpr int kTileSlots = 64;
inline constexpr int kTileCount = kMapRows * kMapColumns;
inline constexpr std::size_t kMapRegionOffset = 16;

// Aligned to a cache line, so that a tile's first eight elements, all that most tiles hold, lie
// in one line: a load then writes one line per tile instead of two.
struct alignas(64) Tile : std::array<TTileElement, kTileSlots> {};
static_assert(sizeof(Tile) == kTileSlots * sizeof(TTileElement));
using TileRow = std::array<Tile, kMapColumns>;
// Indexed [row][column][slot]; byte b of an element lies at row*65536 + column*512 + slot*8 + b.
// Aligned to a large page, so that where the system gives large pages the whole grid lies on four
// of them: a load writes a line in every 4 KiB of the grid, and on small pages looking up where
// each lies costs more than the writing.
struct alignas(2 << 20) TileElementGrid : std::array<TileRow, kMapRows> {};
static_assert(sizeof(TileElementGrid) == 8'388'608);

// One zeroed grid on the heap, allocated once per session.
std::unique_ptr<TileElementGrid> MakeTileElementGrid();

// Number of elements of a tile: up to and including the flagged slot, or all 64 slots of a tile
// that carries no flag (so no walk ever leaves the tile).
int TileLength(const Tile& tile);

// The elements of one tile, as the tile walk visits them.
inline std::span<TTileElement> TileElementsOf(Tile& tile) {
  return std::span<TTileElement>(tile.data(), static_cast<std::size_t>(TileLength(tile)));
}
inline std::span<const TTileElement> TileElementsOf(const Tile& tile) {
  return std::span<const TTileElement>(tile.data(), static_cast<std::size_t>(TileLength(tile)));
}

// The tile walk: rows 0..127, columns 0..127, each tile's elements up to and including the
// flagged one. `visit(row, column, elements)` gets a span of the tile's elements.
template <class Visit>
void ForEachTile(TileElementGrid& grid, Visit&& visit) {
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      visit(row, column, TileElementsOf(grid[row][column]));
    }
  }
}
template <class Visit>
void ForEachTile(const TileElementGrid& grid, Visit&& visit) {
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      visit(row, column, TileElementsOf(grid[row][column]));
    }
  }
}

// What is wrong with an image's map region, if anything.
enum class MapFault {
  kNone,
  kEndsInsideMap,  // the image ends before the last tile's list is complete
  kTileTooLong,    // a tile's list holds more than 64 elements
};

struct MapCheck {
  MapFault fault = MapFault::kNone;
  int row = 0;  // the tile at fault, when there is one
  int column = 0;
  std::size_t elementCount = 0;  // elements in a sound map region
  std::size_t regionEnd = 0;     // offset just past a sound map region
};

// Each tile's count of elements, in the order of the tile walk.
using TileLengths = std::array<std::uint8_t, kTileCount>;

// Walks the map region of a decoded image without copying anything. When `lengths` is given and
// the region is sound, it receives each tile's count of elements; otherwise it is left unspecified.
[[nodiscard]] MapCheck CheckMapRegion(std::span<const std::uint8_t> image,
                                      TileLengths* lengths = nullptr);

// Clears the grid and fills it from the map region of `image`. Returns the fault found; on a
// fault the grid holds what was read up to it, and nothing outside the image or a tile was touched.
[[nodiscard]] MapFault LoadTileElements(const MemoryStream& image, TileElementGrid& grid);

// The same result as LoadTileElements for a grid that holds nothing after any tile's flagged
// element: a new grid, or one loaded and then changed only by edits and undo, which write inside
// the lists and never move a flag (the session's grid). Clearing 8 MiB costs more than the whole
// rest of an open, so this clears only what each tile's old list held.
[[nodiscard]] MapFault ReloadTileElements(const MemoryStream& image, TileElementGrid& grid);

// The same result again, for a grid that holds exactly the lists of the map region of
// `loadedFrom`: the image it was last loaded from or stored into, since when only edits and undo
// have changed it, which never move a flag. The old lists' lengths come from that image, read in
// order, so the grid's lines are only written, never read. When `loadedFrom` holds no whole map,
// the grid itself is read instead. The session's open needs neither walk: it keeps the lengths
// and reloads with ReloadCheckedTileElements below.
[[nodiscard]] MapFault ReloadTileElements(const MemoryStream& image,
                                          std::span<const std::uint8_t> loadedFrom,
                                          TileElementGrid& grid);

// The same result as the reload above, for an image whose map region CheckMapRegion found sound
// and whose `lengths` it gave, and a grid that holds exactly lists of the lengths `heldLengths`
// (those of the image it was last loaded from): the grid is written from both without a walk.
void ReloadCheckedTileElements(const MemoryStream& image, const TileLengths& lengths,
                               const TileLengths& heldLengths, TileElementGrid& grid);

// The same result as LoadTileElements, for a grid that holds only zeros (a new one) and an image
// whose map region CheckMapRegion found sound and whose `lengths` it gave: only the lists are
// written, since a new grid was cleared when it was made.
void LoadCheckedTileElements(const MemoryStream& image, const TileLengths& lengths,
                             TileElementGrid& clearGrid);

// Writes every tile's elements, up to and including its flagged one, back over the map region in
// place. Never grows the image, and never writes bytes 0 to 15 or anything after the region.
void StoreTileElements(MemoryStream& image, const TileElementGrid& grid);

}  // namespace pomvale
