// Map placement: the fitting scale, centring, and the tile under a point.
#include "mapview/map_layout.h"

#include <gtest/gtest.h>

namespace pomvale {
namespace {

// Checks the way from a window area to a tile: FittingScale picks the pixels per tile,
// CentredLayout places the map of 128 by 128 tiles, and TileAtPoint turns a point back into a
// column and row.
TEST(MapLayout, FittingScaleIsTheLargestWholeScaleThatFits) {
  struct Case {
    int width, height, scale;
  };
  // The shorter side decides: 639 / 128 gives 4, 640 / 128 gives 5. The result stays within 1 to
  // 16, so an empty or negative area still gives 1.
  const Case cases[] = {
      {512, 512, 4},  {639, 700, 4}, {700, 639, 4}, {640, 640, 5},    {128, 128, 1},
      {127, 1000, 1}, {0, 0, 1},     {-5, 300, 1},  {2048, 2048, 16}, {9000, 9000, 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FittingScale(c.width, c.height), c.scale) << c.width << " x " << c.height;
  }
}

TEST(MapLayout, MapIsCentredAndNeverStartsOutsideTheArea) {
  const MapLayout wide = CentredLayout(700, 520, 4);
  EXPECT_EQ(wide.scale, 4);
  EXPECT_EQ(wide.left, 94);
  EXPECT_EQ(wide.top, 4);
  const MapLayout cramped = CentredLayout(100, 600, 1);
  // (100 - 128) / 2 would be -14, which is held at 0.
  EXPECT_EQ(cramped.left, 0);
  EXPECT_EQ(cramped.top, 236);
}

TEST(MapLayout, TileAtPointMapsColumnToXAndRowToY) {
  const MapLayout layout{4, 10, 20};
  struct Case {
    int x, y;
    std::optional<TileCoord> tile;
  };
  // Points just left of or above the map matter because -1 / 4 truncates to 0 in C++, which would
  // name a tile.
  const Case cases[] = {
      {10, 20, TileCoord{0, 0}},
      {13, 23, TileCoord{0, 0}},
      {14, 20, TileCoord{1, 0}},
      {10, 24, TileCoord{0, 1}},
      {10 + 40 * 4 + 3, 20 + 12 * 4, TileCoord{40, 12}},
      {10 + 511, 20 + 511, TileCoord{127, 127}},
      {9, 20, std::nullopt},
      {10, 19, std::nullopt},
      {10 + 512, 20, std::nullopt},
      {10, 20 + 512, std::nullopt},
      {-400, -400, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TileAtPoint(layout, c.x, c.y), c.tile) << c.x << ", " << c.y;
  }
}

}  // namespace
}  // namespace pomvale
