// ElementIndex: one number for each slot of the grid, in the order of the tile walk.
#pragma once

#include <cstdint>

#include "park/tile_elements.h"

namespace pomvale {

constexpr std::uint32_t ElementIndex(int row, int column, int slot) {
  return static_cast<std::uint32_t>((row * kMapColumns + column) * kTileSlots + slot);
}

// The element of the grid, const or not, at an ElementIndex.
template <class Grid>
auto& ElementAt(Grid& grid, std::uint32_t index) {
  constexpr std::uint32_t kSlots = kTileSlots;
  constexpr std::uint32_t kColumns = kMapColumns;
  return grid[index / kSlots / kColumns][index / kSlots % kColumns][index % kSlots];
}

}  // namespace pomvale
