// The legend's entries, one per colour the map picture uses.
#include "mapview/legend_entries.h"

namespace pomvale {

namespace {

constexpr std::uint8_t kLowLand = 0;
constexpr std::uint8_t kHighLand = 120;
constexpr std::uint8_t kMiddleLand = 40;

}  // namespace

std::vector<LegendEntry> LegendEntries() {
  namespace c = map_colours;
  const Rgb land = LandColour(kMiddleLand);
  return {
      {"Land, darker is lower", SwatchShape::kGradient, LandColour(kLowLand),
       LandColour(kHighLand)},
      {"Water", SwatchShape::kFill, c::kWater, c::kWater},
      {"Path", SwatchShape::kInset, c::kPath, land},
      {"Road", SwatchShape::kInset, c::kRoad, land},
      {"Large scenery", SwatchShape::kInset, c::kLargeScenery, land},
      {"Ride track", SwatchShape::kInset, c::kTrack, land},
      {"Ride entrance", SwatchShape::kInset, c::kEntrance, land},
      {"Ride exit", SwatchShape::kInset, c::kExit, land},
      {"Fence", SwatchShape::kRing, c::kFence, land},
      {"Chosen ride", SwatchShape::kRing, c::kHighlightBorder, c::kTrack},
      {"Other rides", SwatchShape::kInset, c::kDimTrack, land},
      {"Would flood", SwatchShape::kStripes, c::kFloodPreview, c::kFloodPreviewStripe},
  };
}

}  // namespace pomvale
