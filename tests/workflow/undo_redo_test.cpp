// Undo and redo through the workflow: the stored image, EditState across saves, the one-shot
// buttons, the Edit menu's captions, and what opening a file does to the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "park/tile_elements.h"
#include "support/demo_park.h"
#include "workflow_fixture.h"

namespace pomvale::test {
namespace {

using EnabledControls = std::map<EditControl, bool>;

// Drives the edits, saves and opens of WorkflowFixture through the workflow, then checks the
// session's image, EditState and what the scripted window was told. One parameterised suite takes
// each listed edit through undo and redo and compares whole images. Another plays short scripts of
// edits and saves and checks EditState after every action. The single tests that follow cover the
// one-shot buttons, the menu captions, dropped redo steps and opening another file. Edits work on
// the grid, so image comparisons go through StoredImage, which writes the grid back first.
EnabledControls AllEnabledBut(std::optional<EditControl> disabled) {
  EnabledControls controls;
  // An empty optional compares unequal to every control, so passing std::nullopt yields a map with
  // all controls enabled.
  for (EditControl control : kAllEditControls) controls[control] = control != disabled;
  return controls;
}

// "" when the two images are equal, else where they first differ (printing 2 MB helps no one).
std::string Difference(const std::vector<std::uint8_t>& actual,
                       const std::vector<std::uint8_t>& expected) {
  if (actual == expected) return "";
  // Must come before the mismatch search, which takes no end for `expected` and would read past it
  // if `actual` were longer.
  if (actual.size() != expected.size()) {
    return "size " + std::to_string(actual.size()) + " instead of " +
           std::to_string(expected.size());
  }
  // The images have equal size and differ, so the iterator points at a real byte and not at the
  // end.
  const auto at = std::mismatch(actual.begin(), actual.end(), expected.begin()).first;
  return "first difference at byte " + std::to_string(at - actual.begin());
}

class UndoRedoTest : public WorkflowFixture {
 protected:
  // The session's image with the grid stored back into it, as a save would write it.
  std::vector<std::uint8_t> StoredImage() {
    // This changes the session's own image, not a copy, so a test that wants the image as it was
    // opened copies the bytes before calling this or calls it before the first edit.
    StoreTileElements(session.SaveData, *session.TileElements);
    return {session.SaveData.Bytes().begin(), session.SaveData.Bytes().end()};
  }

  void ExpectMenu(const std::string& undoCaption, const std::string& redoCaption) {
    // The expected enabling is derived from the caption: the bare caption means there is no step
    // on that side, while "Undo Convert Fences" means there is one and the item must be enabled.
    EXPECT_EQ(window.canUndo, undoCaption != kUndoCaption);
    EXPECT_EQ(window.undoCaption, undoCaption);
    EXPECT_EQ(window.canRedo, redoCaption != kRedoCaption);
    EXPECT_EQ(window.redoCaption, redoCaption);
  }

  const std::string roads = std::string("Undo ") + "Convert double wide tarmac paths to roads";
};

struct UndoableEdit {
  const char* name;
  std::function<void(Workflow&)> click;
  const char* stepName;
  // The control that is disabled while this edit stands, or empty for an edit that leaves all
  // controls enabled.
  std::optional<EditControl> oneShot;
  friend void PrintTo(const UndoableEdit& row, std::ostream* out) { *out << row.name; }
};

class EachEditTest : public UndoRedoTest, public ::testing::WithParamInterface<UndoableEdit> {};

// On the demo park, where every edit has plenty to change and burying a ride reorders tiles.
TEST_P(EachEditTest, UndoRestoresTheOpenedImageAndRedoTheEditedOne) {
  const UndoableEdit& row = GetParam();
  Open(WriteSave("Demo.SV4", DemoParkBuilder()));
  // Copied straight from the image before any edit, so the comparison after Undo also shows that
  // storing the restored grid gives back the opened bytes exactly.
  const std::vector<std::uint8_t> opened(session.SaveData.Bytes().begin(),
                                         session.SaveData.Bytes().end());
  const int parkChangesAfterOpen = window.parkChanges;

  row.click(workflow);
  const std::vector<std::uint8_t> edited = StoredImage();
  // An edit that changed nothing would let the undo comparison below pass without proving
  // anything, so the test stops here in that case.
  ASSERT_NE(Difference(edited, opened), "") << "the demo park should give this edit work";
  ExpectMenu(std::string("Undo ") + row.stepName, "Redo");

  workflow.Undo();
  EXPECT_EQ(Difference(StoredImage(), opened), "");
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
  // Undoing a one-shot edit has to give its button back; the redo below must take it away again.
  EXPECT_EQ(window.editControlEnabled, AllEnabledBut(std::nullopt));
  ExpectMenu("Undo", std::string("Redo ") + row.stepName);

  workflow.Redo();
  EXPECT_EQ(Difference(StoredImage(), edited), "");
  EXPECT_EQ(session.EditState, kUnsavedEdits);
  EXPECT_EQ(window.editControlEnabled, AllEnabledBut(row.oneShot));
  ExpectMenu(std::string("Undo ") + row.stepName, "Redo");

  // The edit, the undo and the redo each report one park change. StoredImage reports none,
  // although it is called three times in between.
  EXPECT_EQ(window.parkChanges, parkChangesAfterOpen + 3);
}

// The step names must match the workflow's captions to the letter, because ExpectMenu compares
// whole strings. The first four rows name a one-shot control; the fence, water and underground
// rows leave theirs enabled.
INSTANTIATE_TEST_SUITE_P(
    Edits, EachEditTest,
    ::testing::Values(UndoableEdit{"Roads", [](Workflow& w) { w.MakeRoadsBtnClick(); },
                                   "Convert double wide tarmac paths to roads",
                                   EditControl::kMakeRoadsBtn},
                      UndoableEdit{"Sphinx", [](Workflow& w) { w.MakeHouse1BtnClick(); },
                                   "Convert Sphinx to house", EditControl::kMakeHouse1Btn},
                      UndoableEdit{"MineShaft", [](Workflow& w) { w.MakeHouse2BtnClick(); },
                                   "Convert mine shaft to house", EditControl::kMakeHouse2Btn},
                      UndoableEdit{"Vandalism", [](Workflow& w) { w.RepairVandalismBtnClick(); },
                                   "Repair Vandalized objects", EditControl::kRepairVandalismBtn},
                      UndoableEdit{"Fences", [](Workflow& w) { w.EditFenceBtnClick(1, 1); },
                                   "Convert Fences", std::nullopt},
                      UndoableEdit{"WaterTable", [](Workflow& w) { w.WaterButtonClick(9); },
                                   "Water Table", std::nullopt},
                      UndoableEdit{"BuryCoaster",
                                   [](Workflow& w) {
                                     // The handler takes a position in the ride list, not a slot,
                                     // so the coaster's position is looked up when the click runs,
                                     // after the open has filled the list.
                                     const std::vector<RideListEntry>& rides = w.session().RideList;
                                     const auto coaster = std::find_if(
                                         rides.begin(), rides.end(), [](const RideListEntry& e) {
                                           return e.slot == kDemoCoasterSlot;
                                         });
                                     w.UndergroundRideBtnClick(
                                         static_cast<int>(coaster - rides.begin()), true, true);
                                   },
                                   "Make Underground", std::nullopt}),
    [](const ::testing::TestParamInfo<UndoableEdit>& info) {
      // GoogleTest builds the test's name from this, so row names must be unique and hold only
      // letters, digits or underscores.
      return std::string(info.param.name);
    });

// A script of actions and the EditState expected after each one.
struct SaveScript {
  const char* name;
  // E: water table at a new level; N: a fence edit that finds nothing to change; S: save;
  // X: a save that fails; U: undo; R: redo.
  const char* actions;
  // One digit per action, read as the number EditState should hold: 1 when the park matches its
  // last save or the opened file, 2 when it has unsaved edits.
  const char* editStates;
  friend void PrintTo(const SaveScript& row, std::ostream* out) { *out << row.name; }
};

class SaveScriptTest : public UndoRedoTest, public ::testing::WithParamInterface<SaveScript> {};

TEST_P(SaveScriptTest, EditStateFollowsWhatWasLastSaved) {
  const SaveScript& row = GetParam();
  // The loop runs over the actions and indexes the states alongside, so a shorter list of states
  // would be read past its end.
  ASSERT_EQ(std::string(row.actions).size(), std::string(row.editStates).size());
  Open(WriteSave("Park 1.SV4", EditablePark()));
  const std::string target = folder / "Out.SV4";
  // Raised before each use, so the first E floods to level 5 and the next to 6; no E repeats an
  // earlier level, even after an undo.
  int level = 4;

  for (std::size_t i = 0; row.actions[i] != '\0'; ++i) {
    const char action = row.actions[i];
    switch (action) {
      case 'E':
        workflow.WaterButtonClick(++level);
        break;
      case 'N':
        workflow.EditFenceBtnClick(8, 8);
        break;
      case 'S':
        Save(target);
        break;
      case 'X':
        // The failure is armed for this one save and cleared right after, so that a later S in the
        // same script can succeed.
        files.failAt = FailingFileSystem::Step::kRename;
        Save(target);
        files.failAt = FailingFileSystem::Step::kNothing;
        break;
      case 'U':
        workflow.Undo();
        break;
      case 'R':
        workflow.Redo();
        break;
    }
    EXPECT_EQ(session.EditState, row.editStates[i] - '0')
        << "after action " << i + 1 << " (" << action << ") of " << row.actions;
  }
}

// In "ESESUURR" the second save holds both edits. Each undo moves away from it (2, 2), the first
// redo is still one edit short (2), and the second reaches the saved grid again (1). In "ESUEU"
// the saved grid lay on the redo side, which the new edit dropped, so the last undo reaches the
// opened grid and still gives 2.
INSTANTIATE_TEST_SUITE_P(
    Scripts, SaveScriptTest,
    ::testing::Values(SaveScript{"EditSaveUndoRedo", "ESUR", "2121"},
                      SaveScript{"TwoEditsUndoneOneByOne", "EEUU", "2221"},
                      SaveScript{"UndoRedoWithoutSaving", "EURU", "2121"},
                      SaveScript{"SaveAfterUndoThenRedo", "EUSR", "2112"},
                      SaveScript{"TwoSavesUndoneAndRedone", "ESESUURR", "21212221"},
                      SaveScript{"NewEditAfterUndoingPastTheSave", "ESUEU", "21222"},
                      SaveScript{"FailedSaveMovesNothing", "EXUR", "2212"},
                      // The handler marks the file as always; the history then goes by the grid.
                      SaveScript{"EditThatChangesNothing", "NUR", "211"},
                      SaveScript{"NothingToUndoOrRedo", "UR", "11"}),
    [](const ::testing::TestParamInfo<SaveScript>& info) { return std::string(info.param.name); });

TEST_F(UndoRedoTest, SavingAfterUndoWritesTheParkWithoutTheEdit) {
  Open(WriteSave("Park 1.SV4", EditablePark()));
  workflow.MakeHouse1BtnClick();
  workflow.Undo();
  const std::string target = folder / "Out.SV4";
  Save(target);

  // Reopening replaces the session's grid, so the comparison below is with what the file holds and
  // not with what was left in memory.
  Open(target);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(GridBytes(*session.TileElements), GridBytes(*EditablePark().BuildGrid()));
}

TEST_F(UndoRedoTest, OneShotButtonsFollowTheirOwnStepsOnly) {
  Open(WriteSave("Park 1.SV4", EditablePark()));
  workflow.MakeRoadsBtnClick();
  workflow.RepairVandalismBtnClick();
  workflow.EditFenceBtnClick(1, 3);
  // The fence edit has no one-shot control, so only two entries turn false, and undoing the fences
  // must leave both as they are.
  EnabledControls expected = AllEnabledBut(std::nullopt);
  expected[EditControl::kMakeRoadsBtn] = false;
  expected[EditControl::kRepairVandalismBtn] = false;
  EXPECT_EQ(window.editControlEnabled, expected);

  workflow.Undo();  // the fences
  EXPECT_EQ(window.editControlEnabled, expected);
  workflow.Undo();  // the vandalism
  expected[EditControl::kRepairVandalismBtn] = true;
  EXPECT_EQ(window.editControlEnabled, expected);
  workflow.Undo();  // the roads
  EXPECT_EQ(window.editControlEnabled, AllEnabledBut(std::nullopt));

  // After three undos the oldest step is the next to redo, so only the roads button is disabled
  // again.
  workflow.Redo();
  EXPECT_EQ(window.editControlEnabled, AllEnabledBut(EditControl::kMakeRoadsBtn));
  // Saving leaves the enabling alone, as it always has.
  Save(folder / "Out.SV4");
  EXPECT_EQ(window.editControlEnabled, AllEnabledBut(EditControl::kMakeRoadsBtn));
}

TEST_F(UndoRedoTest, CaptionsNameTheStepThatWouldBeUndoneOrRedone) {
  // Checked before any file is open, when only FormCreate has run.
  ExpectMenu("Undo", "Redo");
  Open(WriteSave("Park 1.SV4", EditablePark()));
  ExpectMenu("Undo", "Redo");

  workflow.MakeRoadsBtnClick();
  workflow.EditFenceBtnClick(1, 3);
  ExpectMenu(std::string("Undo ") + "Convert Fences", "Redo");
  workflow.Undo();
  // With one of two steps undone, both captions carry a name: the older step can be undone, the
  // newer one redone.
  ExpectMenu(roads, std::string("Redo ") + "Convert Fences");
  workflow.Undo();
  ExpectMenu("Undo", std::string("Redo ") + "Convert double wide tarmac paths to roads");
}

TEST_F(UndoRedoTest, NewEditDropsTheStepsThatCouldBeRedone) {
  Open(WriteSave("Park 1.SV4", EditablePark()));
  workflow.MakeRoadsBtnClick();
  workflow.Undo();
  workflow.EditFenceBtnClick(1, 3);
  ExpectMenu(std::string("Undo ") + "Convert Fences", "Redo");
  // The roads were undone and not redone: their button stays usable.
  EXPECT_EQ(window.editControlEnabled, AllEnabledBut(std::nullopt));

  const std::vector<std::uint8_t> fencesOnly = GridBytes(*session.TileElements);
  // There is nothing left to redo, so this must leave the grid alone and not bring the roads back.
  workflow.Redo();
  EXPECT_EQ(GridBytes(*session.TileElements), fencesOnly);

  // A single undo must reach the opened park, which shows that the dropped roads step is not still
  // lying beneath the fences.
  workflow.Undo();
  EXPECT_EQ(GridBytes(*session.TileElements), GridBytes(*EditablePark().BuildGrid()));
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
}

TEST_F(UndoRedoTest, OpeningAnotherFileForgetsEveryStep) {
  Open(WriteSave("Park 1.SV4", EditablePark()));
  workflow.MakeRoadsBtnClick();
  workflow.MakeHouse1BtnClick();
  workflow.Undo();
  // Two edits with one undone leave a step on each side, so the open below has both to forget.
  ASSERT_TRUE(window.canUndo && window.canRedo);

  Open(WriteSave("Park 2.SV4", EditablePark()));
  ExpectMenu("Undo", "Redo");
  const std::vector<std::uint8_t> opened = GridBytes(*session.TileElements);
  // Taken after the open, so that Undo and Redo on an empty history are also shown to report no
  // park change.
  const int parkChanges = window.parkChanges;
  workflow.Undo();
  workflow.Redo();
  EXPECT_EQ(GridBytes(*session.TileElements), opened);
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
  EXPECT_EQ(window.parkChanges, parkChanges);
}

TEST_F(UndoRedoTest, RefusedOpenKeepsTheStepsAndTheyStillUndo) {
  Open(WriteSave("Park 1.SV4", EditablePark()));
  const std::vector<std::uint8_t> opened = StoredImage();
  workflow.MakeRoadsBtnClick();
  const int parkChanges = window.parkChanges;
  const std::string refused = folder / "small.SV4";
  WriteFileBytes(refused, std::vector<std::uint8_t>(50, 0x41));

  Open(refused);
  ASSERT_EQ(window.messages.size(), 1u);
  ExpectMenu(roads, "Redo");
  EXPECT_EQ(window.parkChanges, parkChanges);

  workflow.Undo();
  // The stored image includes everything outside the grid, so this would also catch a refused open
  // that had replaced part of the save data.
  EXPECT_EQ(Difference(StoredImage(), opened), "");
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
}

}  // namespace
}  // namespace pomvale::test
