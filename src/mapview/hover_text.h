// The text shown for the tile under the mouse: its place and a short list of its elements.
#pragma once

#include <string>

#include "mapview/map_layout.h"
#include "park/tile_elements.h"

namespace pomvale {

// Tiles with more elements than this list the first ones and say how many more there are.
inline constexpr int kHoverElementLimit = 8;

// "Tile 12, 40: surface, height 14; road, height 16": column, row, then the elements in slot
// order, joined by "; ".
std::string HoverText(const Tile& tile, TileCoord where);

}  // namespace pomvale
