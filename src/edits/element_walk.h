// EditElementsOfType: the tile walk shared by the edits that rewrite single elements in place.
#pragma once

#include <cstdint>

#include "edits/change_log.h"
#include "park/tile_elements.h"

namespace pomvale {

// Calls `edit(element)` on a copy of every element of `type` along the tile walk, stores the copy
// where it differs, and returns how many elements it changed. `edit` must leave byte 1 alone. The
// walk tests each element's flag as it goes, instead of measuring the tile first, so that every
// element is read once; a tile without a flag ends after its 64 slots.
template <class Edit>
int EditElementsOfType(TileElementGrid& grid, std::uint8_t type, ChangeLog* log, Edit&& edit) {
  int changed = 0;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      Tile& tile = grid[row][column];
      for (int slot = 0; slot < kTileSlots; ++slot) {
        // The edit works on a copy held in a register: reading an element back right after a
        // byte of it was stored would wait for the store, and an unchanged element is never
        // stored, so its cache line stays clean.
        const TTileElement before = tile[slot];
        if (before.Type() == type) {
          TTileElement after = before;
          edit(after);
          if (after != before) {
            tile[slot] = after;
            ++changed;
            if (log != nullptr) {
              // Filled field by field, so that no whole entry is built on the stack and copied.
              ElementChange& change = log->emplace_back();
              change.index = ElementIndex(row, column, slot);
              change.before = before;
              change.after = after;
            }
          }
        }
        if (before.IsLast()) break;
      }
    }
  }
  return changed;
}

}  // namespace pomvale
