// Placing the park map beside the main window: on the side with room, narrower where room is
// short, and the main window moved aside where neither side has room; never off the screen.
#include <gtest/gtest.h>

#include <QRect>

#include "qt_print.h"
#include "ui/window_placement.h"

namespace pomvale::test {
namespace {

struct BesideCase {
  const char* name;
  QSize wanted;
  QSize minimum;
  QRect anchor;
  QRect free;
  QRect window;
  QPoint anchorTopLeft;
};

class PlaceBesideTest : public ::testing::TestWithParam<BesideCase> {};

TEST_P(PlaceBesideTest, PlacesInsideTheFreeArea) {
  const BesideCase& c = GetParam();
  const BesidePlacement placed = PlaceBeside(c.wanted, c.minimum, c.anchor, c.free);
  EXPECT_EQ(placed.window, c.window) << c.name;
  EXPECT_EQ(placed.anchorTopLeft, c.anchorTopLeft) << c.name;
  EXPECT_TRUE(c.free.contains(placed.window)) << c.name;
}

// The main window is 340 x 350; 1280 x 1024 is the screen at 1x, 640 x 512 the same at 2x.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlaceBesideTest,
    ::testing::Values(BesideCase{"room on the right",
                                 {600, 560},
                                 {300, 200},
                                 {470, 337, 340, 350},
                                 {0, 0, 1280, 1024},
                                 {810, 337, 600 - 130, 560},
                                 {470, 337}},
                      BesideCase{"room on the left only",
                                 {400, 500},
                                 {300, 200},
                                 {800, 100, 340, 350},
                                 {0, 0, 1280, 1024},
                                 {400, 100, 400, 500},
                                 {800, 100}},
                      BesideCase{"too tall for the screen",
                                 {400, 1200},
                                 {300, 200},
                                 {100, 100, 340, 350},
                                 {0, 0, 1280, 1024},
                                 {440, 0, 400, 1024},
                                 {100, 100}},
                      BesideCase{"2x: no room beside, main window moves left",
                                 {600, 560},
                                 {300, 200},
                                 {150, 81, 340, 350},
                                 {0, 0, 640, 512},
                                 {340, 0, 300, 512},
                                 {0, 81}},
                      BesideCase{"smaller than both together: they overlap, on the screen",
                                 {600, 560},
                                 {400, 200},
                                 {150, 81, 340, 350},
                                 {0, 0, 640, 512},
                                 {240, 0, 400, 512},
                                 {150, 81}}));

}  // namespace
}  // namespace pomvale::test
