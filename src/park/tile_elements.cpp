// Loading the map region of a decoded image into the tile grid, storing it back, and checking it.
#include "park/tile_elements.h"

#include <algorithm>
#include <cstring>

namespace pomvale {
namespace {

constexpr std::size_t kElementSize = sizeof(TTileElement);
constexpr std::size_t kTileBytes = kElementSize * kTileSlots;

// How one tile's list lies in the image, starting at `offset`.
struct TileSpan {
  std::size_t elements = 0;  // complete elements that belong to the tile (at most 64)
  MapFault fault = MapFault::kNone;
};

// Scans byte 1 of each 8-byte element from `offset` for the last-element flag, never looking
// past the image or past 64 elements.
TileSpan MeasureTile(const std::uint8_t* image, std::size_t size, std::size_t offset) {
  const std::size_t room = offset <= size ? (size - offset) / kElementSize : 0;
  const std::size_t limit = std::min<std::size_t>(room, kTileSlots);
  if (limit == 0) return {0, MapFault::kEndsInsideMap};
  const std::uint8_t* flagByte = image + offset + 1;
  for (std::size_t slot = 0; slot < limit; ++slot, flagByte += kElementSize) {
    if ((*flagByte & kLastElementFlag) != 0) return {slot + 1, MapFault::kNone};
  }
  if (limit == static_cast<std::size_t>(kTileSlots)) return {limit, MapFault::kTileTooLong};
  return {limit, MapFault::kEndsInsideMap};
}

}  // namespace

std::unique_ptr<TileElementGrid> MakeTileElementGrid() {
  return std::make_unique<TileElementGrid>();
}

int TileLength(const Tile& tile) {
  for (int slot = 0; slot < kTileSlots; ++slot) {
    if (tile[slot].IsLast()) return slot + 1;
  }
  return kTileSlots;
}

MapCheck CheckMapRegion(std::span<const std::uint8_t> image) {
  MapCheck check;
  std::size_t offset = kMapRegionOffset;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const TileSpan tile = MeasureTile(image.data(), image.size(), offset);
      if (tile.fault != MapFault::kNone) {
        check.fault = tile.fault;
        check.row = row;
        check.column = column;
        return check;
      }
      check.elementCount += tile.elements;
      offset += tile.elements * kElementSize;
    }
  }
  check.regionEnd = offset;
  return check;
}

MapFault LoadTileElements(const MemoryStream& image, TileElementGrid& grid) {
  std::memset(&grid, 0, sizeof(grid));
  const std::span<const std::uint8_t> bytes = image.Bytes();
  std::size_t offset = kMapRegionOffset;
  for (auto& tileRow : grid) {
    for (Tile& tile : tileRow) {
      const TileSpan measured = MeasureTile(bytes.data(), bytes.size(), offset);
      std::size_t length = measured.elements * kElementSize;
      // A list cut short by the end of the image keeps the bytes that exist, as a read would.
      if (measured.fault == MapFault::kEndsInsideMap) {
        length = std::min(bytes.size() - std::min(offset, bytes.size()), kTileBytes);
      }
      if (length > 0) std::memcpy(tile.data(), bytes.data() + offset, length);
      if (measured.fault != MapFault::kNone) return measured.fault;
      offset += length;
    }
  }
  return MapFault::kNone;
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
