// Hover text of a tile: one line per element with the fields a player cares about.
#include "render/tile_description.h"

#include <gtest/gtest.h>

#include "support/park_builder.h"

namespace pomvale {
namespace {

using namespace test;

TEST(TileDescription, OneLinePerElementInSlotOrder) {
  ParkBuilder park;
  park.SetTile(2, 3,
               {Surface(14, 14, 0x06), Path(16, 0x09, 0x30), Path(64, 0, 0), Track(4, 16, 24),
                RideEntrance(4, 1, 16, 24), Fence(1, 17, 0, 40), LargeScenery(9)});
  const auto grid = park.BuildGrid();
  const std::vector<std::string> expected = {
      "surface, height 14, water 6",
      "tarmac path, height 16, vandalised",
      "road, height 16",
      "track of ride 4, height 16",
      "exit of ride 4, height 16",
      "fence: hedge, hedge with gate, mesh fence, fence type 40",
      "mine shaft, height 16",
  };
  EXPECT_EQ(DescribeTile((*grid)[2][3]), expected);
}

}  // namespace
}  // namespace pomvale
