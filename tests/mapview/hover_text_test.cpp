// Hover text: the tile's column and row, then its elements, shortened for crowded tiles.
#include "mapview/hover_text.h"

#include <gtest/gtest.h>

#include "support/park_builder.h"

namespace pomvale {
namespace {

using namespace test;

// Lays out three tiles and compares the hover text of each with a full string. Tiles are set and
// read as row then column, while TileCoord and the text put the column first, so an uneven pair
// such as 40, 12 exposes a swap.
TEST(HoverText, NamesColumnThenRowAndListsTheElements) {
  ParkBuilder park;
  park.SetTile(40, 12, {Surface(14, 14), Path(64, 0, 0x30, 16, 20)});
  park.SetTile(3, 5, {Surface(8, 8, 0x02)});
  std::vector<TTileElement> crowded;
  // Eleven elements are three more than the eight listed, and the rising heights prove that the
  // first eight are kept in order.
  for (int i = 0; i < 11; ++i) crowded.push_back(Surface(static_cast<std::uint8_t>(i), 0));
  park.SetTile(127, 0, crowded);
  const auto grid = park.BuildGrid();

  struct Case {
    int row, column;
    std::string text;
  };
  const Case cases[] = {
      {40, 12, "Tile 12, 40: surface, height 14; road, height 16"},
      {3, 5, "Tile 5, 3: surface, height 8, water 2"},
      {127, 0,
       "Tile 0, 127: surface, height 0; surface, height 1; surface, height 2; surface, height 3; "
       "surface, height 4; surface, height 5; surface, height 6; surface, height 7; and 3 more"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HoverText((*grid)[c.row][c.column], TileCoord{c.column, c.row}), c.text);
  }
}

}  // namespace
}  // namespace pomvale
