// Opening files: the window calls in order, the question before unsaved edits are lost, and
// refused or damaged files that leave everything as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "edits/edits.h"
#include "park/rides.h"
#include "workflow_fixture.h"

namespace pomvale::test {
namespace {

const std::string kAskOpen = std::string("AskYesNo(") + kOpenQuestion + "|Message Box)";
const std::string kAskClose = std::string("AskYesNo(") + kCloseQuestion + "|Message Box)";

std::vector<std::string> Concat(std::vector<std::string> head,
                                const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class OpenTest : public WorkflowFixture {};

TEST_F(OpenTest, FirstOpenCallsTheWindowInOrderAndLoadsThePark) {
  const ParkBuilder park = EditablePark();
  const std::string path = WriteStaleExpansionSave("Park 1.SV4", park);
  window.ClearCalls();

  Open(path);

  EXPECT_EQ(window.FoldedCalls(),
            Concat({"ExecuteOpenDialog()", "ProcessPendingEvents()", "SetStatusText(Decoding)",
                    "UpdateProgress()", "SetCaption(Pomvale - Park 1)", "SetSaveEnabled(1)",
                    "FillRideComboBox(2)"},
                   AllEditControlCalls(true)));
  ASSERT_FALSE(window.progressSeen.empty());
  EXPECT_EQ(window.progressSeen.back(), 0.0f);
  EXPECT_EQ(session.Progress, 0.0f);
  EXPECT_EQ(window.statusText, "Decoding");
  EXPECT_TRUE(window.messages.empty());

  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
  EXPECT_EQ(session.FileName, path);
  EXPECT_EQ(session.SaveVariant, SaveVariant::kExpansion);
  EXPECT_EQ(session.SaveData.Buffer(), park.BuildImage());
  EXPECT_EQ(GridBytes(*session.TileElements), GridBytes(*park.BuildGrid()));
  ASSERT_EQ(session.RideList.size(), 2u);
  EXPECT_EQ(session.RideList[0].slot, 0);
  EXPECT_EQ(session.RideList[1].slot, 9);
  EXPECT_EQ(session.RideList[1].name, "Big Wheel");
  EXPECT_EQ(window.rideComboBox, session.RideList);
}

TEST_F(OpenTest, YesThenCancelLoadsNothingAndTheNextOpenAndCloseAskAgain) {
  Open(WriteSave("a.SV4", EditablePark()));
  workflow.MakeRoadsBtnClick();
  const SessionSnapshot before = Snapshot(session);
  window.ClearCalls();

  window.answers = {true};
  window.openDialogPaths = {std::nullopt};
  workflow.OpenItemClick();
  EXPECT_EQ(window.calls, (std::vector<std::string>{kAskOpen, "ExecuteOpenDialog()"}));
  EXPECT_EQ(Snapshot(session), before);

  window.ClearCalls();
  window.answers = {false};
  workflow.OpenItemClick();
  EXPECT_EQ(window.calls, std::vector<std::string>{kAskOpen});

  window.ClearCalls();
  window.answers = {false};
  EXPECT_FALSE(workflow.FormCloseQuery());
  EXPECT_EQ(window.calls, std::vector<std::string>{kAskClose});
  EXPECT_EQ(Snapshot(session), before);
}

struct RefusedFile {
  const char* name;
  const char* fileName;
  std::function<void(const std::string& path)> make;  // empty: nothing at the path
  const char* message;                                // %s is the full path
  friend void PrintTo(const RefusedFile& row, std::ostream* out) { *out << row.name; }
};

std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> image, std::size_t size) {
  image.resize(size);
  return image;
}

class RefusedOpenTest : public WorkflowFixture,
                        public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedOpenTest, KeepsTheLoadedParkItsEditsAndEveryControl) {
  const RefusedFile& row = GetParam();
  Open(WriteSave("Park 1.SV4", EditablePark()));
  workflow.MakeHouse1BtnClick();
  const SessionSnapshot before = Snapshot(session);
  const std::string path = folder / row.fileName;
  if (row.make) row.make(path);
  window.ClearCalls();
  const int parkChanges = window.parkChanges;

  Open(path);

  std::string expected = row.message;
  if (const std::size_t slot = expected.find("%s"); slot != std::string::npos) {
    expected.replace(slot, 2, path);
  }
  EXPECT_EQ(window.messages, std::vector<std::string>{expected});
  EXPECT_EQ(Snapshot(session), before);
  EXPECT_EQ(window.parkChanges, parkChanges);
  EXPECT_EQ(window.caption, "Pomvale - Park 1");
  for (const std::string& call : window.calls) {
    const bool allowed = call == kAskOpen || call == "ExecuteOpenDialog()" ||
                         call == "ProcessPendingEvents()" || call == "SetStatusText(Decoding)" ||
                         call == "UpdateProgress()" || call.starts_with("ShowMessage(");
    EXPECT_TRUE(allowed) << call;
  }
  EXPECT_EQ(session.Progress, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedOpenTest,
    ::testing::Values(
        RefusedFile{"Missing", "gone.SV4", {}, "Cannot open file %s: No such file or directory"},
        RefusedFile{"Folder", "dir.SV4",
                    [](const std::string& path) { std::filesystem::create_directory(path); },
                    "Cannot open file %s: Is a directory"},
        RefusedFile{"FiftyBytes", "small.SV4",
                    [](const std::string& path) {
                      WriteFileBytes(path, std::vector<std::uint8_t>(50, 0x41));
                    },
                    "Cannot load \"small.SV4\". Not a valid file for this program!"},
        RefusedFile{"WrongTrailer", "bad.SV4",
                    [](const std::string& path) {
                      std::vector<std::uint8_t> bytes =
                          EditablePark().BuildSave(SaveVariant::kBase);
                      bytes.back() ^= 1;
                      WriteFileBytes(path, bytes);
                    },
                    "Cannot load \"bad.SV4\". Not a valid file for this program!"},
        RefusedFile{"TrackDesignTrailer", "ride.TD4",
                    [](const std::string& path) {
                      WriteFileBytes(path, EditablePark().BuildSave(SaveVariant::kBase, path));
                    },
                    "Cannot load \"ride.TD4\". Not a valid file for this program!"},
        RefusedFile{"MapCutShort", "cut.SV4",
                    [](const std::string& path) {
                      WriteFileBytes(path, EncodeImage(Cut(EditablePark().BuildImage(), 20'000),
                                                       SaveVariant::kBase));
                    },
                    "Cannot load \"cut.SV4\". Its park map ends before the last tile."},
        RefusedFile{"TileTooLong", "long.SV4",
                    [](const std::string& path) {
                      ParkBuilder park = EditablePark();
                      park.SetTile(127, 0, std::vector<TTileElement>(70, Surface(14, 14)));
                      WriteFileBytes(path, park.BuildSave(SaveVariant::kBase));
                    },
                    "Cannot load \"long.SV4\". Its park map has more than 64 elements on the "
                    "tile at row 127, column 0."},
        RefusedFile{"RideTableCutShort", "short.SV4",
                    [](const std::string& path) {
                      WriteFileBytes(path, EncodeImage(Cut(EditablePark().BuildImage(),
                                                           kRideTableOffset + 1000),
                                                       SaveVariant::kBase));
                    },
                    "Cannot load \"short.SV4\". It ends before its ride table."}),
    [](const ::testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

TEST_F(OpenTest, SecondOpenReenablesOneShotButtonsAndReplacesTheRideList) {
  Open(WriteSave("first.SV4", EditablePark(), SaveVariant::kExpansion));
  workflow.MakeRoadsBtnClick();
  workflow.MakeHouse1BtnClick();
  workflow.MakeHouse2BtnClick();
  workflow.RepairVandalismBtnClick();
  ParkBuilder second;
  second.AddRide(42, 3, 1).SetTile(9, 9, {Surface(2, 2), Track(42, 4, 8)});
  const std::string secondPath = WriteSave("second.SV4", second, SaveVariant::kBase);
  window.ClearCalls();

  Open(secondPath, true);

  const std::vector<std::string> enables = AllEditControlCalls(true);
  ASSERT_GE(window.calls.size(), enables.size());
  EXPECT_TRUE(std::equal(enables.begin(), enables.end(), window.calls.end() - enables.size()));
  EXPECT_EQ(window.calls.front(), kAskOpen);
  EXPECT_EQ(session.RideList, FillRideList(second.BuildImage()));
  ASSERT_EQ(session.RideList.size(), 1u);
  EXPECT_EQ(session.RideList[0].slot, 42);
  EXPECT_EQ(window.rideComboBox, session.RideList);
  EXPECT_EQ(session.SaveVariant, SaveVariant::kBase);
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
  EXPECT_EQ(GridBytes(*session.TileElements), GridBytes(*second.BuildGrid()));
  EXPECT_EQ(window.caption, "Pomvale - second");
}

struct CloseCase {
  const char* name;
  bool opened;
  std::function<void(Workflow&)> edit;  // empty: no edit
  std::optional<bool> answer;           // nothing: no question expected
  bool mayClose;
  friend void PrintTo(const CloseCase& row, std::ostream* out) { *out << row.name; }
};

class CloseTest : public WorkflowFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, AsksOnlyWithUnsavedEdits) {
  const CloseCase& row = GetParam();
  if (row.opened) Open(WriteSave("p.SV4", EditablePark()));
  if (row.edit) row.edit(workflow);
  window.ClearCalls();
  if (row.answer) window.answers = {*row.answer};

  EXPECT_EQ(workflow.FormCloseQuery(), row.mayClose);
  if (row.answer) {
    EXPECT_EQ(window.calls, std::vector<std::string>{kAskClose});
  } else {
    EXPECT_TRUE(window.calls.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    States, CloseTest,
    ::testing::Values(
        CloseCase{"NoFile", false, {}, std::nullopt, true},
        CloseCase{"Opened", true, {}, std::nullopt, true},
        CloseCase{"EditedYes", true, [](Workflow& w) { w.MakeRoadsBtnClick(); }, true, true},
        CloseCase{"EditedNo", true, [](Workflow& w) { w.EditFenceBtnClick(0, 0); }, false, false},
        CloseCase{"WaterTableOnly", true, [](Workflow& w) { w.WaterButtonClick(6); }, false, false},
        CloseCase{"UndergroundOnly", true,
                  [](Workflow& w) { w.UndergroundRideBtnClick(1, true, true); }, false, false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomvale::test
