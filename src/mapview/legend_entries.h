// The park map's legend: each colour of the map picture with the words that explain it.
#pragma once

#include <string>
#include <vector>

#include "render/map_render.h"

namespace pomvale {

// How a swatch shows its colours, mirroring how the map draws that kind of tile.
enum class SwatchShape {
  kFill,      // the whole swatch in `colour`
  kGradient,  // `colour` on the left shading into `second` on the right
  kStripes,   // `colour` crossed by diagonal stripes of `second`
  kInset,     // `second` ground with a square of `colour` inside
  kRing,      // `second` inside a border of `colour`
};

struct LegendEntry {
  std::string words;
  SwatchShape shape = SwatchShape::kFill;
  Rgb colour;
  Rgb second;
};

// The legend in reading order: ground first, then what stands on it, then the marks for a
// chosen ride and the flood preview.
std::vector<LegendEntry> LegendEntries();

}  // namespace pomvale
