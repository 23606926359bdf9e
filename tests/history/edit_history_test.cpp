// Undo and redo of edits: the grid comes back byte for byte and the saved state is tracked.
#include "history/edit_history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "edits/apply_edit.h"
#include "park/element_index.h"
#include "support/demo_park.h"

namespace pomvale {
namespace {

using namespace test;

// Runs edits on one grid while recording each as a step, then moves back and forth through the
// history and compares whole grids byte for byte. The fixture keeps an untouched grid next to the
// edited one as the expected result of a full undo. Its Apply lets ApplyEdit fill the step's
// change log before the step is pushed, so the history and the grid must move together: an edit
// made without a push could not be undone.
bool SameGrid(const TileElementGrid& a, const TileElementGrid& b) {
  return std::memcmp(&a, &b, sizeof(TileElementGrid)) == 0;
}

// Tests pick entries by index (0 roads, 3 vandalism, 4 fences, 5 water table), and one expects the
// first entry as the next redo, so a new edit belongs at the end.
const EditRequest kEdits[] = {
    {.kind = EditKind::kMakeRoads},
    {.kind = EditKind::kSphinxToHouse},
    {.kind = EditKind::kMineShaftToHouse},
    {.kind = EditKind::kRepairVandalism},
    {.kind = EditKind::kConvertFences, .fenceSource = 1, .fenceDest = 17},
    {.kind = EditKind::kWaterTable, .waterLevel = 9},
    {.kind = EditKind::kMakeUnderground,
     .rideSlot = kDemoCoasterSlot,
     .includeEntrance = true,
     .includeExit = true},
};

class EditHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original = DemoParkBuilder().BuildGrid();
    grid = DemoParkBuilder().BuildGrid();
  }

  void Apply(const EditRequest& edit) {
    EditStep step{edit.kind, {}};
    ApplyEdit(*grid, edit, &step.changes);
    history.Push(std::move(step));
  }

  std::unique_ptr<TileElementGrid> original;
  std::unique_ptr<TileElementGrid> grid;
  EditHistory history;
};

TEST_F(EditHistoryTest, EachEditUndoneRestoresTheGridAndRedoneRepeatsIt) {
  for (const EditRequest& edit : kEdits) {
    SCOPED_TRACE(CatalogueEntry(edit.kind).caption);
    auto edited = DemoParkBuilder().BuildGrid();
    ASSERT_GT(ApplyEdit(*edited, edit), 0) << "the demo park should give every edit work";
    Apply(edit);
    ASSERT_TRUE(SameGrid(*grid, *edited));
    EXPECT_FALSE(history.MatchesSaved());
    EXPECT_EQ(history.Undo(*grid).kind, edit.kind);
    EXPECT_TRUE(SameGrid(*grid, *original));
    EXPECT_TRUE(history.MatchesSaved());
    history.Redo(*grid);
    EXPECT_TRUE(SameGrid(*grid, *edited));
    history.Undo(*grid);
  }
}

TEST_F(EditHistoryTest, AllEditsUndoneInReverseGiveTheOpenedGrid) {
  for (const EditRequest& edit : kEdits) Apply(edit);
  while (history.CanUndo()) history.Undo(*grid);
  EXPECT_TRUE(SameGrid(*grid, *original));
  EXPECT_TRUE(history.MatchesSaved());
  EXPECT_EQ(history.NextRedo().kind, EditKind::kMakeRoads);
}

TEST_F(EditHistoryTest, NewEditDropsTheRedoSteps) {
  Apply(kEdits[0]);
  Apply(kEdits[3]);
  history.Undo(*grid);
  ASSERT_TRUE(history.CanRedo());
  Apply(kEdits[4]);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.NextUndo().kind, EditKind::kConvertFences);
}

TEST_F(EditHistoryTest, SavedPointMovesWithSaves) {
  Apply(kEdits[0]);
  history.MarkSaved();
  EXPECT_TRUE(history.MatchesSaved());
  history.Undo(*grid);
  EXPECT_FALSE(history.MatchesSaved()) << "the file on disk has the roads";
  history.Redo(*grid);
  EXPECT_TRUE(history.MatchesSaved());
  Apply(kEdits[5]);
  EXPECT_FALSE(history.MatchesSaved());
  history.Undo(*grid);
  EXPECT_TRUE(history.MatchesSaved());
}

TEST_F(EditHistoryTest, EditsThatCancelOutMatchTheSavedGrid) {
  // Draining water twice: the second step changes nothing, so undoing it alone changes nothing.
  Apply(kEdits[5]);
  Apply(kEdits[5]);
  EXPECT_TRUE(history.NextUndo().changes.empty());
  history.Undo(*grid);
  // Only the empty second step is undone, so the first one still separates the grid from the saved
  // state.
  EXPECT_FALSE(history.MatchesSaved());
  history.Undo(*grid);
  EXPECT_TRUE(history.MatchesSaved());
}

TEST_F(EditHistoryTest, StepsHoldOnlyChangedElements) {
  for (const EditRequest& edit : kEdits) Apply(edit);
  // One step that stored a whole grid would already break this bound.
  EXPECT_LT(history.MemoryBytes(), sizeof(TileElementGrid) / 2);
}

// Steps made by hand on a few elements, so that one tile can have all its slots touched, elements
// change in many steps and often get their saved bytes back, and the order of a step's changes
// varies. After every step, undo, redo and save the grid must be the state of the history's
// position, and MatchesSaved must say whether it equals what was saved last.
TEST(EditHistoryScriptTest, MatchesSavedFollowsClusteredAndRepeatedChanges) {
  std::vector<std::uint32_t> fullTile;
  for (int slot = 0; slot < kTileSlots; ++slot) fullTile.push_back(ElementIndex(5, 7, slot));
  std::vector<std::uint32_t> tileAndNeighbours = fullTile;
  for (int column = 8; column < 11; ++column) {
    for (int slot = 0; slot < 8; ++slot) tileAndNeighbours.push_back(ElementIndex(5, column, slot));
  }
  const std::vector<std::uint32_t> scattered = {
      ElementIndex(0, 0, 0),     ElementIndex(0, 0, 63),  ElementIndex(0, 1, 0),
      ElementIndex(64, 64, 1),   ElementIndex(64, 64, 2), ElementIndex(127, 127, 0),
      ElementIndex(127, 127, 63)};
  const struct {
    const char* name;
    const std::vector<std::uint32_t>& elements;
  } cases[] = {{"all slots of one tile", fullTile},
               {"a full tile and its neighbours", tileAndNeighbours},
               {"scattered over the grid", scattered}};

  for (const auto& [name, elements] : cases) {
    SCOPED_TRACE(name);
    const auto grid = MakeTileElementGrid();
    EditHistory history;
    const auto current = [&] {
      std::vector<TTileElement> bytes;
      for (const std::uint32_t index : elements) bytes.push_back(ElementAt(*grid, index));
      return bytes;
    };
    std::vector<std::vector<TTileElement>> states = {current()};
    std::vector<TTileElement> saved = states[0];
    std::size_t position = 0;
    std::mt19937 random(2027);

    for (int op = 0; op < 3000; ++op) {
      const unsigned choice = random() % 10;
      if (choice < 5) {
        // A step over a run of the elements, in either order, with few values so that bytes
        // come back often.
        const std::size_t first = random() % elements.size();
        const std::size_t count = 1 + random() % (elements.size() - first);
        EditStep step;
        for (std::size_t k = 0; k < count; ++k) {
          const std::uint32_t index = elements[first + k];
          TTileElement& element = ElementAt(*grid, index);
          TTileElement after = element;
          after.bytes[5] = static_cast<std::uint8_t>(random() % 3);
          after.bytes[2] = static_cast<std::uint8_t>(random() % 2);
          if (after == element) continue;
          step.changes.push_back({index, element, after});
          element = after;
        }
        if (random() % 2 == 0) std::reverse(step.changes.begin(), step.changes.end());
        history.Push(std::move(step));
        states.resize(++position);
        states.push_back(current());
      } else if (choice < 7 && history.CanUndo()) {
        history.Undo(*grid);
        --position;
      } else if (choice < 9 && history.CanRedo()) {
        history.Redo(*grid);
        ++position;
      } else if (choice == 9) {
        history.MarkSaved();
        saved = current();
      }
      ASSERT_EQ(current(), states[position]) << "operation " << op;
      ASSERT_EQ(history.MatchesSaved(), current() == saved) << "operation " << op;
    }
  }
}

}  // namespace
}  // namespace pomvale
