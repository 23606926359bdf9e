// The seven edit entry points: their step order, what they edit, and how they mark the file.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "edits/edits.h"
#include "workflow_fixture.h"

namespace pomvale::test {
namespace {

using GridEdit = std::function<void(TileElementGrid&)>;

// Each test starts with the editable park opened through the workflow from a real save file, and
// with an empty call list.
class EditHandlersTest : public WorkflowFixture {
 protected:
  void SetUp() override {
    Open(WriteSave("Park 1.SV4", EditablePark()));
    original = GridBytes(*EditablePark().BuildGrid());
    // Opening the park makes window calls of its own, which would otherwise stand before those of
    // the edit under test.
    window.ClearCalls();
  }

  // Applies the core's edit directly to a fresh copy of the park. The tests compare handlers with
  // this result, so they check which edit is called with which arguments, not the edit's own
  // rules.
  std::vector<std::uint8_t> Expected(const GridEdit& edit) const {
    std::unique_ptr<TileElementGrid> grid = EditablePark().BuildGrid();
    edit(*grid);
    return GridBytes(*grid);
  }

  // The grid as it was before any edit; the tests compare with it to see whether something
  // changed.
  std::vector<std::uint8_t> original;
};

// One row per handler: the click, the core edit it should amount to, and the button it should
// disable.
struct MarkedEdit {
  const char* name;
  std::function<void(Workflow&)> click;
  GridEdit edit;
  std::optional<EditControl> disabled;  // the one-shot button it disables, if any
  bool disablesBeforeEditing;
  friend void PrintTo(const MarkedEdit& row, std::ostream* out) { *out << row.name; }
};

class MarkedEditTest : public EditHandlersTest, public ::testing::WithParamInterface<MarkedEdit> {};

TEST_P(MarkedEditTest, FollowsTheStepOrderAndMarksUnsavedEdits) {
  const MarkedEdit& row = GetParam();
  // Stays empty if no control is ever disabled, which is distinct from being disabled before the
  // edit.
  std::optional<bool> editedWhenDisabled;
  // The grid is compared at the very moment of the call, since the finished call list cannot tell
  // whether the edit had already run by then.
  window.onCall = [&](const std::string& call) {
    if (call.starts_with("SetEditControlEnabled(")) {
      editedWhenDisabled = GridBytes(*session.TileElements) != original;
    }
  };

  row.click(workflow);

  // Pending events are handled before the status word appears, and the word is cleared last. For a
  // one-shot edit the disabling call stands between the two status calls.
  std::vector<std::string> expected{"ProcessPendingEvents()", "SetStatusText(Modifying)"};
  if (row.disabled)
    expected.push_back("SetEditControlEnabled(" + ControlName(*row.disabled) + ",0)");
  expected.push_back("SetStatusText()");
  EXPECT_EQ(window.calls, expected);
  if (row.disabled) {
    // MakeRoads disables its button after editing, so the grid must already differ: true is
    // expected. RepairVandalism disables first, so false is expected.
    EXPECT_EQ(editedWhenDisabled, !row.disablesBeforeEditing);
  }
  EXPECT_EQ(window.statusText, "");
  EXPECT_EQ(session.EditState, kUnsavedEdits);
  const std::vector<std::uint8_t> edited = Expected(row.edit);
  // If the edit changed nothing, a handler that did nothing would pass the comparison below.
  EXPECT_NE(edited, original) << "the park should give this edit something to change";
  EXPECT_EQ(GridBytes(*session.TileElements), edited);
}

// In the Fences row the click passes 1 and 3 while the edit expects 1 and 19: the first number
// goes through as it is, the second is translated to a fence code. The row names become test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Edits, MarkedEditTest,
    ::testing::Values(
        MarkedEdit{"MakeRoads", [](Workflow& w) { w.MakeRoadsBtnClick(); },
                   [](TileElementGrid& g) { MakeRoads(g); }, EditControl::kMakeRoadsBtn, false},
        MarkedEdit{"Sphinx", [](Workflow& w) { w.MakeHouse1BtnClick(); },
                   [](TileElementGrid& g) { ConvertLargeScenery(g, true, false); },
                   EditControl::kMakeHouse1Btn, false},
        MarkedEdit{"MineShaft", [](Workflow& w) { w.MakeHouse2BtnClick(); },
                   [](TileElementGrid& g) { ConvertLargeScenery(g, false, true); },
                   EditControl::kMakeHouse2Btn, false},
        MarkedEdit{"RepairVandalism", [](Workflow& w) { w.RepairVandalismBtnClick(); },
                   [](TileElementGrid& g) { RepairVandalism(g); }, EditControl::kRepairVandalismBtn,
                   true},
        MarkedEdit{"Fences", [](Workflow& w) { w.EditFenceBtnClick(1, 3); },
                   [](TileElementGrid& g) { ConvertFences(g, 1, 19); }, std::nullopt, false}),
    [](const ::testing::TestParamInfo<MarkedEdit>& info) { return std::string(info.param.name); });

// Like MarkedEdit, but without a button, as these handlers leave the controls alone.
struct QuietEdit {
  const char* name;
  std::function<void(Workflow&)> click;
  GridEdit edit;
  friend void PrintTo(const QuietEdit& row, std::ostream* out) { *out << row.name; }
};

class QuietEditTest : public EditHandlersTest, public ::testing::WithParamInterface<QuietEdit> {};

// These two show no status word and disable nothing, but their work is unsaved all the same.
TEST_P(QuietEditTest, TouchesNoControlButMarksUnsavedEdits) {
  const QuietEdit& row = GetParam();
  row.click(workflow);

  // An empty list rules out status texts and event processing as well as control changes.
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(session.EditState, kUnsavedEdits);
  const std::vector<std::uint8_t> edited = Expected(row.edit);
  EXPECT_NE(edited, original) << "the park should give this edit something to change";
  EXPECT_EQ(GridBytes(*session.TileElements), edited);
}

// The click takes a position in the ride list and the edit takes the ride's slot. Position 1 is
// slot 9 in this park, so passing the position straight on would bury the wrong ride; position 0
// happens to be slot 0.
INSTANTIATE_TEST_SUITE_P(
    Edits, QuietEditTest,
    ::testing::Values(QuietEdit{"WaterTable", [](Workflow& w) { w.WaterButtonClick(6); },
                                [](TileElementGrid& g) { SetWaterTable(g, 6); }},
                      QuietEdit{"BurySecondListedRide",
                                [](Workflow& w) { w.UndergroundRideBtnClick(1, true, false); },
                                [](TileElementGrid& g) { MakeRideUnderground(g, 9, true, false); }},
                      QuietEdit{
                          "BuryFirstListedRide",
                          [](Workflow& w) { w.UndergroundRideBtnClick(0, false, true); },
                          [](TileElementGrid& g) { MakeRideUnderground(g, 0, false, true); }}),
    [](const ::testing::TestParamInfo<QuietEdit>& info) { return std::string(info.param.name); });

class NoRideChosenTest : public EditHandlersTest, public ::testing::WithParamInterface<int> {};

// Without a chosen ride the slot would fall back to 0 and bury a ride nobody picked.
TEST_P(NoRideChosenTest, MakeUndergroundChangesNothing) {
  // Remembered rather than compared with zero, because opening the park in SetUp() may already
  // have counted.
  const int parkChanges = window.parkChanges;
  workflow.UndergroundRideBtnClick(GetParam(), true, true);
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
  EXPECT_EQ(GridBytes(*session.TileElements), original);
  EXPECT_FALSE(session.history.CanUndo()) << "nothing was edited, so there is nothing to undo";
  EXPECT_EQ(window.parkChanges, parkChanges);
}

// -1 stands for no choice; 2 follows the positions 0 and 1 used by the tests above.
INSTANTIATE_TEST_SUITE_P(Indexes, NoRideChosenTest, ::testing::Values(-1, 2));

// Uses no fixture, because EditHandlersTest would open a park first.
TEST(EditsBeforeAnyOpenTest, DoNothing) {
  Session session;
  ScriptedWindow window(session.Progress);
  Workflow workflow(session, window);
  workflow.FormCreate("Pomvale");
  window.ClearCalls();
  // A path is ready, so a save that wrongly asked for one would not be stopped by a missing
  // answer.
  window.saveDialogPaths = {"/nowhere/never.SV4"};

  workflow.MakeRoadsBtnClick();
  workflow.MakeHouse1BtnClick();
  workflow.MakeHouse2BtnClick();
  workflow.RepairVandalismBtnClick();
  workflow.EditFenceBtnClick(0, 0);
  workflow.WaterButtonClick(6);
  workflow.UndergroundRideBtnClick(0, true, true);
  workflow.Undo();
  workflow.Redo();
  workflow.SaveItemClick();

  // The entry points must return before their first window call, including the event processing
  // that otherwise comes first.
  EXPECT_TRUE(window.calls.empty());
  EXPECT_EQ(window.parkChanges, 0);
  EXPECT_EQ(session.EditState, kNoFileLoaded);
}

TEST(FormCreateTest, StartsWithNothingLoadedAndEverythingDisabled) {
  Session session;
  // Leftover bytes are put in beforehand, so the size check at the end shows that FormCreate()
  // really clears them.
  session.SaveData.Assign({1, 2, 3});
  ScriptedWindow window(session.Progress);
  Workflow workflow(session, window);
  workflow.FormCreate("Pomvale");

  // The order counts: first the status text is cleared, then saving is disabled, then each edit
  // control.
  std::vector<std::string> expected{"SetStatusText()", "SetSaveEnabled(0)"};
  for (const std::string& call : AllEditControlCalls(false)) expected.push_back(call);
  EXPECT_EQ(window.calls, expected);
  EXPECT_EQ(session.BaseCaption, "Pomvale");
  EXPECT_EQ(session.EditState, kNoFileLoaded);
  EXPECT_EQ(session.SaveData.Size(), 0u);
}

}  // namespace
}  // namespace pomvale::test
