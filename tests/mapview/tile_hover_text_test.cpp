// The window's hover text: column and row, the elements with rides by name, crowded tiles cut.
#include "mapview/tile_hover_text.h"

#include <gtest/gtest.h>

#include "support/park_builder.h"

namespace pomvale {
namespace {

using namespace test;

TEST(HoverTexts, NamesColumnThenRowAndListsTheElements) {
  ParkBuilder park;
  park.SetTile(40, 12, {Surface(14, 14), Path(64, 0, 0x30, 16, 20)});
  park.SetTile(3, 5, {Surface(8, 8, 0x02)});
  park.SetTile(7, 9, {Surface(14, 14), Track(4, 16, 24), RideEntrance(250, 1, 14, 18)});
  std::vector<TTileElement> crowded;
  for (int i = 0; i < 11; ++i) crowded.push_back(Surface(static_cast<std::uint8_t>(i), 0));
  park.SetTile(127, 0, crowded);
  const auto grid = park.BuildGrid();

  struct Case {
    int row, column;
    QString text;
  };
  const Case cases[] = {
      {40, 12, "Tile 12, 40: surface, height 14; road, height 16"},
      {3, 5, "Tile 5, 3: surface, height 8, water 2"},
      // A listed ride by its name, one the list does not know by its slot.
      {7, 9,
       "Tile 9, 7: surface, height 14; track of Big Wheel %1, height 16; exit of ride 250, "
       "height 14"},
      {127, 0,
       "Tile 0, 127: surface, height 0; surface, height 1; surface, height 2; surface, height 3; "
       "surface, height 4; surface, height 5; surface, height 6; surface, height 7; and 3 more"},
  };
  for (const Case& c : cases) {
    const QString text = HoverTexts::Text(
        (*grid)[c.row][c.column], TileCoord{c.column, c.row},
        [](std::uint8_t slot) { return slot == 4 ? QStringLiteral("Big Wheel %1") : QString(); });
    EXPECT_EQ(text.toStdString(), c.text.toStdString());
  }
}

}  // namespace
}  // namespace pomvale
