// The legend's entries, one per colour the map picture uses.
#include "mapview/legend_entries.h"

// Marks the words for the window's translation tool, which finds them by this name; the words
// stay plain English here and this file stays free of Qt.
#define QT_TRANSLATE_NOOP(context, text) text

namespace pomvale {

namespace {

constexpr std::uint8_t kLowLand = 0;
constexpr std::uint8_t kHighLand = 120;
constexpr std::uint8_t kMiddleLand = 40;

}  // namespace

// The words are plain English here; the legend shows them translated.
std::vector<LegendEntry> LegendEntries() {
  namespace c = map_colours;
  const Rgb land = LandColour(kMiddleLand);
  return {
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Land, darker is lower"), SwatchShape::kGradient,
       LandColour(kLowLand), LandColour(kHighLand)},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Water"), SwatchShape::kFill, c::kWater, c::kWater},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Path"), SwatchShape::kInset, c::kPath, land},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Road"), SwatchShape::kInset, c::kRoad, land},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Large scenery"), SwatchShape::kFill,
       c::kLargeScenery, land},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Ride track"), SwatchShape::kFill, c::kTrack, land},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Ride entrance"), SwatchShape::kFill, c::kEntrance,
       land},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Ride exit"), SwatchShape::kFill, c::kExit, land},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Fence"), SwatchShape::kRing, c::kFence, land},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Chosen ride"), SwatchShape::kRing,
       c::kHighlightBorder, c::kTrack},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Other rides"), SwatchShape::kFill, c::kDimTrack,
       land},
      {QT_TRANSLATE_NOOP("pomvale::MapLegend", "Would flood"), SwatchShape::kStripes,
       c::kFloodPreview, c::kFloodPreviewStripe},
  };
}

}  // namespace pomvale
