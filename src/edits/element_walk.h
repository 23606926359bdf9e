// EditElementsOfType: the tile walk shared by the edits that rewrite single elements in place.
#pragma once

#include <cstdint>

#include "edits/change_log.h"
#include "park/tile_elements.h"

namespace pomvale {

// Calls `edit(element)` on every element of `type` along the tile walk, and returns how many
// elements it changed. `edit` must leave byte 1 alone. The walk tests each element's flag as it
// goes, instead of measuring the tile first, so that every element is read once; a tile without
// a flag ends after its 64 slots.
template <class Edit>
int EditElementsOfType(TileElementGrid& grid, std::uint8_t type, ChangeLog* log, Edit&& edit) {
  int changed = 0;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      Tile& tile = grid[row][column];
      for (int slot = 0; slot < kTileSlots; ++slot) {
        TTileElement& element = tile[slot];
        if (element.Type() == type) {
          const TTileElement before = element;
          edit(element);
          if (element != before) {
            ++changed;
            if (log != nullptr) log->push_back({ElementIndex(row, column, slot), before, element});
          }
        }
        if (element.IsLast()) break;
      }
    }
  }
  return changed;
}

}  // namespace pomvale
