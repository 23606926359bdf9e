// Map placement arithmetic for the park map canvas.
#include "mapview/map_layout.h"

#include <algorithm>

#include "park/tile_elements.h"

namespace pomvale {

// Integer arithmetic that picks a whole-pixel tile scale, centres the square map at that scale and
// turns a point back into a tile.
int FittingScale(int width, int height) {
  const int side = std::min(width, height);
  return std::clamp(side / kMapColumns, 1, kLargestMapScale);
}

MapLayout CentredLayout(int width, int height, int scale) {
  const int side = kMapColumns * scale;
  return MapLayout{scale, std::max(0, (width - side) / 2), std::max(0, (height - side) / 2)};
}

std::optional<TileCoord> TileAtPoint(const MapLayout& layout, int x, int y) {
  // Points left of or above the map must go before the division, which rounds toward zero: at
  // scale 4, an offset of -3 would become column 0.
  if (layout.scale < 1 || x < layout.left || y < layout.top) return std::nullopt;
  const int column = (x - layout.left) / layout.scale;
  const int row = (y - layout.top) / layout.scale;
  if (column >= kMapColumns || row >= kMapRows) return std::nullopt;
  return TileCoord{column, row};
}

}  // namespace pomvale
