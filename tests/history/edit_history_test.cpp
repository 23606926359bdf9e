// Undo and redo of edits: the grid comes back byte for byte and the saved state is tracked.
#include "history/edit_history.h"

#include <gtest/gtest.h>

#include <cstring>

#include "edits/apply_edit.h"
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
    // The reference grid is edited without a change log, so the comparison below also shows that
    // logging does not alter the result.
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
    // The grid equals the original again here, so dropping the steps gives the next edit the same
    // starting point.
    history.Clear();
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

}  // namespace
}  // namespace pomvale
