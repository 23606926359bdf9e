// Hover text for the park map: the tile's place and what it holds.
#include "mapview/hover_text.h"

#include <vector>

#include "render/tile_description.h"

namespace pomvale {

std::string HoverText(const Tile& tile, TileCoord where) {
  const std::vector<std::string> elements = DescribeTile(tile);
  const int count = static_cast<int>(elements.size());
  std::string text =
      "Tile " + std::to_string(where.column) + ", " + std::to_string(where.row) + ":";
  const char* separator = " ";
  for (int i = 0; i < count && i < kHoverElementLimit; ++i) {
    text += separator + elements[i];
    separator = "; ";
  }
  if (count > kHoverElementLimit) {
    text += "; and " + std::to_string(count - kHoverElementLimit) + " more";
  }
  return text;
}

}  // namespace pomvale
