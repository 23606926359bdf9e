// ElementIndex and ElementAt: one number per slot, in tile-walk order, and back to the slot.
#include "park/element_index.h"

#include <gtest/gtest.h>

#include <array>

namespace pomvale {
namespace {

TEST(ElementIndex, NamesEachSlotInWalkOrderAndLeadsBackToIt) {
  struct Slot {
    int row;
    int column;
    int slot;
    std::uint32_t index;
  };
  const std::array<Slot, 5> slots = {
      {{0, 0, 0, 0}, {0, 0, 63, 63}, {0, 1, 0, 64}, {1, 0, 0, 8192}, {127, 127, 63, 1'048'575}}};
  const std::unique_ptr<TileElementGrid> grid = MakeTileElementGrid();
  for (const Slot& s : slots) {
    EXPECT_EQ(ElementIndex(s.row, s.column, s.slot), s.index);
    EXPECT_EQ(&ElementAt(*grid, s.index), &(*grid)[s.row][s.column][s.slot]);
    const TileElementGrid& constGrid = *grid;
    EXPECT_EQ(&ElementAt(constGrid, s.index), &constGrid[s.row][s.column][s.slot]);
  }
}

}  // namespace
}  // namespace pomvale
