// Opening a damaged file in the window: its one message, and the park loaded before stays whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "codec/checksum.h"
#include "codec/decoder.h"
#include "codec/memory_stream.h"
#include "damaged_files.h"
#include "park/rides.h"
#include "support/scripted_window.h"
#include "support/temp_folder.h"
#include "workflow/session.h"
#include "workflow/workflow.h"

namespace pomvale::test {
namespace {

using ::testing::ElementsAre;

// Drives the workflow through a scripted window to see what a refused open leaves behind. The
// fixture opens a sound park and makes one edit, so that there is unsaved work to lose. Each case
// then opens a damaged file, compares the session and the window with copies taken just before,
// and finally saves to a new file and decodes it.
class DamagedOpenTest : public ::testing::TestWithParam<DamagedFile> {
 protected:
  void SetUp() override {
    workflow_.FormCreate(kApplicationTitle);
    window_.openDialogPaths.push_back(
        folder_.Write("good/park.SV4", SoundPark().BuildSave(SaveVariant::kBase)));
    workflow_.OpenItemClick();
    // A fatal failure here also skips the test body, whose comparisons would mean little without a
    // loaded and edited park.
    ASSERT_TRUE(window_.messages.empty());
    workflow_.MakeRoadsBtnClick();
    ASSERT_EQ(session_.EditState, kUnsavedEdits);
  }

  TempFolder folder_;
  // The window is built from the session's Progress and the workflow from both, so this order of
  // declaration must stay.
  Session session_;
  ScriptedWindow window_{session_.Progress};
  Workflow workflow_{session_, window_};
};

TEST_P(DamagedOpenTest, ShowsItsMessageAndKeepsTheLoadedParkAndItsEdits) {
  const DamagedFile& damaged = GetParam();
  const Bytes file = damaged.make();
  // Tests the table row itself first: with the wrong trailer state, the file could be refused for
  // another reason than the one its message names.
  ASSERT_EQ(TrailerSeals(file), damaged.trailerMatches);

  const ByteBuffer imageBefore = session_.SaveData.Buffer();
  // Copies the grid itself, not the pointer, so that changes made in place would show in the
  // memcmp below.
  const auto gridBefore = std::make_unique<TileElementGrid>(*session_.TileElements);
  const std::string fileNameBefore = session_.FileName;
  const std::vector<RideListEntry> ridesBefore = session_.RideList;
  const std::map<EditControl, bool> controlsBefore = window_.editControlEnabled;
  const std::string captionBefore = window_.caption;

  // Yes to the question about the unsaved edits, so that the open goes on to the damaged file.
  window_.answers.push_back(true);
  window_.openDialogPaths.push_back(folder_.Write("saves/" + damaged.fileName, file));
  workflow_.OpenItemClick();

  EXPECT_THAT(window_.messages, ElementsAre(damaged.message));
  // Exactly one question over the whole case, so the first open in SetUp asked nothing.
  EXPECT_EQ(window_.questions.size(), 1u);
  EXPECT_EQ(session_.EditState, kUnsavedEdits);
  EXPECT_EQ(session_.SaveVariant, SaveVariant::kBase);
  EXPECT_EQ(session_.FileName, fileNameBefore);
  EXPECT_EQ(session_.SaveData.Buffer(), imageBefore);
  EXPECT_EQ(std::memcmp(session_.TileElements.get(), gridBefore.get(), sizeof(TileElementGrid)), 0);
  EXPECT_EQ(session_.RideList, ridesBefore);
  EXPECT_EQ(window_.rideComboBox, ridesBefore);
  // The single fill comes from SetUp. A second one would mean that the refused open had touched
  // the list, even with equal entries.
  EXPECT_EQ(window_.rideComboBoxFills, 1);
  EXPECT_EQ(window_.caption, captionBefore);
  EXPECT_EQ(window_.editControlEnabled, controlsBefore);
  // The map comparison shows only that nothing changed; this pins the state that the roads edit
  // left.
  EXPECT_FALSE(window_.editControlEnabled.at(EditControl::kMakeRoadsBtn));
  EXPECT_TRUE(window_.saveEnabled);

  // The edit made before the refused open still reaches the disk.
  const std::string target = folder_ / "good/saved.SV4";
  window_.saveDialogPaths.push_back(target);
  workflow_.SaveItemClick();
  // Still just the damaged file's message, so saving added none.
  ASSERT_EQ(window_.messages.size(), 1u);
  MemoryStream saved(ReadFileBytes(target));
  float progress = 0.0f;
  DecodeSave(saved, progress);
  // Fatal, because the next check indexes into the buffer.
  ASSERT_EQ(saved.Size(), imageBefore.size());
  EXPECT_EQ(saved.Buffer()[kSoundParkPathTypeOffset], 64);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedOpenTest, ::testing::ValuesIn(DamagedFiles()),
                         [](const auto& info) { return info.param.label; });

// The boundary of the ride table check: an image that ends exactly where the table ends opens.
TEST(DamagedOpenBoundaryTest, ImageEndingExactlyAtTheRideTableOpens) {
  TempFolder folder;
  Session session;
  ScriptedWindow window(session.Progress);
  Workflow workflow(session, window);
  workflow.FormCreate(kApplicationTitle);
  ParkBuilder park(0);
  park.AddRide(254, 3, 8);
  window.openDialogPaths.push_back(
      folder.Write("exact.SV4", park.BuildSave(SaveVariant::kExpansion)));
  workflow.OpenItemClick();

  EXPECT_TRUE(window.messages.empty());
  // Confirms that the image really ends at the boundary, as a longer one would open without
  // testing it.
  EXPECT_EQ(session.SaveData.Size(), kRideTableEnd);
  EXPECT_EQ(session.EditState, kNoUnsavedEdits);
  ASSERT_EQ(session.RideList.size(), 1u);
  EXPECT_EQ(session.RideList[0].slot, 254);
}

}  // namespace
}  // namespace pomvale::test
