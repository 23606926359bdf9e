// Saving: the window calls in order, the bytes written, and targets that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "codec/memory_stream.h"
#include "edits/edits.h"
#include "park/tile_elements.h"
#include "workflow/park_io.h"
#include "workflow_fixture.h"

namespace pomvale::test {
namespace {

// The park's image after MakeRoads, stored back as a save stores it.
std::vector<std::uint8_t> ImageWithRoads(const ParkBuilder& park) {
  // The expectation is built from the park builder and the edit function alone, without the
  // session or the workflow, so a mistake in those cannot hide in both sides of a comparison.
  MemoryStream image(park.BuildImage());
  std::unique_ptr<TileElementGrid> grid = park.BuildGrid();
  MakeRoads(*grid);
  // The edit changes only the grid. Until it is stored back, the image still holds the old tiles.
  StoreTileElements(image, *grid);
  return {image.Bytes().begin(), image.Bytes().end()};
}

class SaveTest : public WorkflowFixture {
 protected:
  // Opens the editable park and makes one edit.
  std::string OpenAndEdit() {
    // The returned path is what tests compare with the name the session and the save dialog should
    // still show.
    const std::string path = WriteStaleExpansionSave("Park 1.SV4", EditablePark());
    Open(path);
    workflow.MakeRoadsBtnClick();
    return path;
  }
};

TEST_F(SaveTest, CallsTheWindowInOrderAndWritesTheEditedPark) {
  const std::string opened = OpenAndEdit();
  const std::string target = folder / "Out.SV4";
  // Opening and editing have made window calls of their own, which would otherwise appear in the
  // list compared below.
  window.ClearCalls();

  Save(target);

  // The caption and the open dialog's file name come after the encoding calls. SaveFaultTest
  // depends on this order: when the write fails, both must still be as they were.
  EXPECT_EQ(window.FoldedCalls(),
            (std::vector<std::string>{"ExecuteSaveDialog(" + opened + ")", "ProcessPendingEvents()",
                                      "SetStatusText(Encoding)", "UpdateProgress()",
                                      "SetCaption(Pomvale - Out)",
                                      "SetOpenDialogFileName(" + target + ")"}));
  ASSERT_FALSE(window.progressSeen.empty());
  EXPECT_EQ(window.progressSeen.back(), 0.0f);
  EXPECT_EQ(window.statusText, "Encoding");
  EXPECT_TRUE(window.messages.empty());

  const std::vector<std::uint8_t> expected = ImageWithRoads(EditablePark());
  // The target is part of the expected encoding because its extension can change the trailer. Here
  // .SV4 leaves the choice to the variant.
  EXPECT_EQ(ReadFileBytes(target), EncodeImage(expected, SaveVariant::kExpansion, target));
  // The encoder works on a copy: the session's image keeps its inner checksum field as it was.
  EXPECT_EQ(session.SaveData.Buffer(), expected);
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
  // After a successful save the session belongs to the new file, so the next dialog starts from
  // the target and not from the file first opened.
  EXPECT_EQ(session.FileName, target);
}

TEST_F(SaveTest, SavingTwiceWritesTheSameBytesAndReopeningGivesTheEditedGrid) {
  OpenAndEdit();
  // The grid is captured before the first save, so the comparison after reopening covers both
  // saves and the decoding.
  const std::vector<std::uint8_t> edited = GridBytes(*session.TileElements);
  const std::string target = folder / "twice.SV4";
  Save(target);
  const std::vector<std::uint8_t> first = ReadFileBytes(target);
  // This save replaces the file just written, with no edit in between. Equal bytes show that the
  // first save left nothing behind in the session that changes the next encoding.
  Save(target);
  EXPECT_EQ(ReadFileBytes(target), first);
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);

  workflow.OpenFile(target);
  EXPECT_TRUE(window.messages.empty());
  EXPECT_EQ(GridBytes(*session.TileElements), edited);
  EXPECT_EQ(session.SaveVariant, SaveVariant::kExpansion);
}

TEST_F(SaveTest, TargetWithoutExtensionIsWrittenAsTypedAndCaptionedWhole) {
  OpenAndEdit();
  const std::string target = folder / "my park";
  Save(target);
  // There is no dot in the name, so the caption has nothing to cut off.
  EXPECT_EQ(window.caption, "Pomvale - my park");
  // The entries are sorted by byte value, which puts the capital P before the small m.
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Park 1.SV4", "my park"}));
  float progress = 0.0f;
  const OpenResult opened = OpenSaveFile(files, target, progress);
  EXPECT_TRUE(opened.file) << opened.message;
}

TEST_F(SaveTest, TrackDesignExtensionGivesAFileThatIsRefusedOnOpening) {
  OpenAndEdit();
  // This extension selects the track design trailer even for an expansion park, and opening does
  // not accept that trailer as a saved game.
  const std::string target = folder / "coaster.td4";
  Save(target);
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
  // Taken after the save, which itself succeeds and changes the session. The refused opening that
  // follows must change nothing more.
  const SessionSnapshot before = Snapshot(session);

  Open(target);
  EXPECT_EQ(
      window.messages,
      std::vector<std::string>{"Cannot load \"coaster.td4\". Not a valid file for this program!"});
  EXPECT_EQ(Snapshot(session), before);
}

TEST_F(SaveTest, CancelledDialogChangesNothing) {
  const std::string opened = OpenAndEdit();
  const SessionSnapshot before = Snapshot(session);
  window.ClearCalls();
  // An empty optional stands for the user closing the dialog without choosing a path.
  window.saveDialogPaths = {std::nullopt};
  workflow.SaveItemClick();
  // The dialog must be the sole call: no events are processed and no status is shown once the user
  // has cancelled.
  EXPECT_EQ(window.calls, std::vector<std::string>{"ExecuteSaveDialog(" + opened + ")"});
  EXPECT_EQ(Snapshot(session), before);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"Park 1.SV4"});
}

struct SaveFault {
  const char* name;
  // Prepares the target (and its folder) inside `folder`; returns its path.
  std::function<std::string(const TempFolder& folder)> prepare;
  FailingFileSystem::Step failAt;
  // Matters for the write step. Rows that fail elsewhere pass 0.
  std::size_t bytesUntilFull;
  // Permission bits on a folder do not stop the superuser, so such a row would see the save
  // succeed.
  bool needsNonRoot;
  friend void PrintTo(const SaveFault& row, std::ostream* out) { *out << row.name; }
};

const std::vector<std::uint8_t> kOldTarget(3'000, 0x5A);

// SaveTest already derives from ::testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in that base a second time.
class SaveFaultTest : public SaveTest, public ::testing::WithParamInterface<SaveFault> {};

// The window goes on naming the file it had: the target was never written.
TEST_P(SaveFaultTest, KeepsTheNameTheTargetAndTheEdits) {
  const SaveFault& row = GetParam();
  if (row.needsNonRoot && RunningAsRoot()) GTEST_SKIP() << "the superuser may write anywhere";
  const std::string opened = OpenAndEdit();
  const std::vector<std::uint8_t> editedGrid = GridBytes(*session.TileElements);
  const std::string target = row.prepare(folder);
  const std::string targetFolder = std::filesystem::path(target).parent_path();
  // Listed after the target has been prepared and before the save, so a temporary file left behind
  // would show up as a difference.
  const std::vector<std::string> before = EntriesOf(targetFolder);
  const bool targetIsFile = std::filesystem::is_regular_file(target);
  // The fault is switched on only now, because opening the park and preparing the target have to
  // succeed.
  files.failAt = row.failAt;
  files.bytesUntilFull = row.bytesUntilFull;
  window.ClearCalls();

  Save(target);

  // The file layer's reason follows the sentence.
  ASSERT_EQ(window.messages.size(), 1u);
  // Only the start is compared, since the reason after the colon differs from row to row.
  EXPECT_TRUE(window.messages.front().starts_with("Cannot create file " + target + ": "))
      << window.messages.front();
  EXPECT_EQ(session.EditState, kUnsavedEdits);
  EXPECT_EQ(session.FileName, opened);
  EXPECT_EQ(window.caption, "Pomvale - Park 1");
  EXPECT_TRUE(window.openDialogFileName.empty());
  // The folder of the target is compared rather than the test's own folder, because one row puts
  // its target in a subfolder.
  EXPECT_EQ(EntriesOf(targetFolder), before);
  if (targetIsFile) {
    EXPECT_EQ(ReadFileBytes(target), kOldTarget);
  } else {
    EXPECT_TRUE(std::filesystem::is_directory(target));
  }

  // The park and its edits are still there and can be saved elsewhere.
  files.failAt = FailingFileSystem::Step::kNothing;
  // This path lies directly in the test's folder, so it is writable even in the row whose target
  // folder is locked.
  const std::string elsewhere = folder / "elsewhere.SV4";
  Save(elsewhere);
  // The count is still one, from the failed save, so the second save reported nothing.
  EXPECT_EQ(window.messages.size(), 1u);
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
  EXPECT_EQ(window.openDialogFileName, elsewhere);
  workflow.OpenFile(elsewhere);
  // The reopened grid equals the one captured before the failure, so the failed save lost none of
  // the edits.
  EXPECT_EQ(GridBytes(*session.TileElements), editedGrid);
}

std::string ExistingTarget(const TempFolder& folder) {
  const std::string path = folder / "target.SV4";
  WriteFileBytes(path, kOldTarget);
  return path;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SaveFaultTest,
    ::testing::Values(SaveFault{"FolderRefusesNewFiles", ExistingTarget,
                                FailingFileSystem::Step::kCreate, 0, false},
                      SaveFault{"DiskFillsUpMidWrite", ExistingTarget,
                                FailingFileSystem::Step::kWrite, 20'000, false},
                      SaveFault{"TargetIsAFolder",
                                [](const TempFolder& folder) {
                                  const std::string path = folder / "folder.SV4";
                                  // A folder sits where the file should go, so the save must fail
                                  // without any injected fault and leave the folder in place.
                                  std::filesystem::create_directory(path);
                                  return path;
                                },
                                FailingFileSystem::Step::kNothing, 0, false},
                      SaveFault{"TargetIsReadOnly",
                                [](const TempFolder& folder) {
                                  // The file is writable by nobody afterwards. The row also runs
                                  // for the superuser, so the refusal cannot rest on the system
                                  // denying access.
                                  const std::string path = ExistingTarget(folder);
                                  ::chmod(path.c_str(), 0444);
                                  return path;
                                },
                                FailingFileSystem::Step::kNothing, 0, false},
                      SaveFault{"ReadOnlyFolder",
                                [](const TempFolder& folder) {
                                  const std::string locked = folder / "locked";
                                  std::filesystem::create_directory(locked);
                                  const std::string path = locked + "/target.SV4";
                                  // The old target has to be created before the folder loses its
                                  // write permission, or this step would fail for an ordinary
                                  // user.
                                  WriteFileBytes(path, kOldTarget);
                                  ::chmod(locked.c_str(), 0555);
                                  return path;
                                },
                                FailingFileSystem::Step::kNothing, 0, true}),
    [](const ::testing::TestParamInfo<SaveFault>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomvale::test
