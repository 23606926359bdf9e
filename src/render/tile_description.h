// DescribeTile: a short plain-text list of one tile's elements, for hover text.
#pragma once

#include <string>
#include <vector>

#include "park/tile_elements.h"

namespace pomvale {

// One line per element, in slot order, e.g. "surface, height 14, water 6", "road",
// "track of ride 3", "fence: hedge, hedge with gate".
std::vector<std::string> DescribeTile(const Tile& tile);

}  // namespace pomvale
