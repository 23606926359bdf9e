// The legend explains every colour of the map, and its swatches show them as the map does.
#include "mapview/legend_entries.h"

#include <gtest/gtest.h>

#include <QImage>

#include "mapview/map_legend.h"

namespace pomvale {
namespace {

// Checks the legend from two sides: each colour of a palette written out here must occur in some
// entry, as its main or its second colour, and LegendSwatch must paint both colours in the right
// place for each shape.
bool Explained(Rgb colour) {
  for (const LegendEntry& entry : LegendEntries()) {
    if (entry.colour == colour || entry.second == colour) return true;
  }
  return false;
}

TEST(Legend, EveryMapColourHasWords) {
  namespace c = map_colours;
  // The palette is kept by hand, so a new map colour is covered only once it is added here. Land
  // colour depends on height and is sampled at 0 and 120.
  const Rgb palette[] = {
      c::kWater,        c::kFloodPreview,    c::kFloodPreviewStripe, c::kPath,       c::kRoad,
      c::kLargeScenery, c::kTrack,           c::kDimTrack,           c::kEntrance,   c::kExit,
      c::kFence,        c::kHighlightBorder, LandColour(0),          LandColour(120)};
  for (const Rgb& colour : palette) {
    EXPECT_TRUE(Explained(colour)) << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
  }
  for (const LegendEntry& entry : LegendEntries()) EXPECT_FALSE(entry.words.empty());
}

TEST(Legend, SwatchesPutEachColourWhereTheMapDoes) {
  // The two colours differ in each channel, so swapped colours or swapped channels both show.
  const Rgb inner{1, 2, 3};
  const Rgb outer{200, 100, 50};
  struct Case {
    SwatchShape shape;
    Rgb corner, centre;
  };
  const Case cases[] = {
      {SwatchShape::kFill, inner, inner},
      {SwatchShape::kInset, outer, inner},
      {SwatchShape::kRing, inner, outer},
  };
  for (const Case& c : cases) {
    const QImage swatch = LegendSwatch({"x", c.shape, inner, outer}, 16).toImage();
    const auto rgb = [&](int x, int y) {
      const QRgb p = swatch.pixel(x, y);
      return Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
                 static_cast<std::uint8_t>(qBlue(p))};
    };
    EXPECT_EQ(rgb(0, 0), c.corner) << static_cast<int>(c.shape);
    EXPECT_EQ(rgb(8, 8), c.centre) << static_cast<int>(c.shape);
  }
}

}  // namespace
}  // namespace pomvale
