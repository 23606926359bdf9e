// PageEditor: opens, refusals, edits, saves and the map picture of the web page's park session.
#include "web/page_editor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "edits/edit_catalogue.h"
#include "mapview/hover_text.h"
#include "render/map_render.h"
#include "support/demo_park.h"
#include "workflow/park_io.h"

namespace pomvale::web {
namespace {

using test::DemoParkSave;

// RunEdit() takes an edit as its index in kEditCatalogue, so these casts rely on the enum
// following the catalogue's order.
constexpr int kRoads = static_cast<int>(EditKind::kMakeRoads);
constexpr int kFences = static_cast<int>(EditKind::kConvertFences);

// The editor's spans point into storage it may rewrite on the next call, so bytes to be compared
// later need a copy of their own.
std::vector<std::uint8_t> Copy(std::span<const std::uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

TEST(PageEditorTest, SavesAsTheNameSaysAndReopensWhatItSaved) {
  struct Case {
    SaveVariant variant;
    std::string name;
    bool reopens;  // a .TD4 name gets the track-design trailer, which no open accepts
  };
  // Both spellings, .SV4 and .sv4, must give a file that opens again, and the variant of the
  // opened file must survive the round trip.
  for (const Case& c :
       {Case{SaveVariant::kExpansion, "park.SV4", true}, Case{SaveVariant::kBase, "park.sv4", true},
        Case{SaveVariant::kExpansion, "park.TD4", false}}) {
    SCOPED_TRACE(c.name);
    PageEditor editor;
    ASSERT_EQ(editor.Open("demo.SV4", DemoParkSave(c.variant)), "");
    // Without an edit first, the check for kNoUnsavedEdits after the save would prove nothing.
    editor.RunEdit(kRoads, 0, 0, false, false);
    ASSERT_EQ(editor.Save(c.name), "");
    const std::vector<std::uint8_t> saved = Copy(editor.SavedBytes());
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(editor.session().EditState, kNoUnsavedEdits);
    EXPECT_EQ(editor.session().FileName, c.name);
    ASSERT_EQ(editor.Save(c.name), "");
    EXPECT_EQ(Copy(editor.SavedBytes()), saved) << "a second save writes the same bytes";

    PageEditor again;
    // A second editor reads the bytes, so nothing kept in the first one can hide a loss in the
    // file.
    const std::string message = again.Open(c.name, saved);
    if (c.reopens) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(again.session().SaveVariant, c.variant);
      EXPECT_TRUE(*again.session().TileElements == *editor.session().TileElements)
          << "the edited map comes back";
    } else {
      EXPECT_EQ(message, RejectionMessage(c.name));
    }
  }
}

TEST(PageEditorTest, RefusedFileKeepsTheParkAndItsEdits) {
  PageEditor editor;
  ASSERT_EQ(editor.Open("demo.SV4", DemoParkSave()), "");
  editor.RunEdit(kRoads, 0, 0, false, false);
  // Taken after the edit, so a refused open that fell back to the park as first loaded would show
  // as a difference.
  const std::vector<std::uint8_t> image = Copy(editor.session().SaveData.Bytes());
  const std::size_t rides = editor.session().RideList.size();

  std::vector<std::uint8_t> damaged = DemoParkSave();
  // XOR with a nonzero value is sure to change the byte, whatever it holds.
  damaged[100] ^= 0x5a;
  // One input is a full-length save with a single wrong byte, the other is 50 zero bytes. Both
  // must give the same refusal and leave name, edit state, undo, rides and image alone.
  for (const std::vector<std::uint8_t>& bytes : {damaged, std::vector<std::uint8_t>(50, 0)}) {
    EXPECT_EQ(editor.Open("bad.SV4", bytes), RejectionMessage("bad.SV4"));
    EXPECT_EQ(editor.session().FileName, "demo.SV4");
    EXPECT_EQ(editor.session().EditState, kUnsavedEdits);
    EXPECT_TRUE(editor.window().canUndo);
    EXPECT_EQ(editor.session().RideList.size(), rides);
    EXPECT_EQ(Copy(editor.session().SaveData.Bytes()), image);
  }
  // Only a size is passed here, one above the limit, so the refusal cannot depend on the content.
  EXPECT_EQ(editor.OpenBySize("huge.SV4", kLargestSaveFileSize + 1), TooLargeMessage("huge.SV4"));
  EXPECT_EQ(editor.session().FileName, "demo.SV4");
  EXPECT_TRUE(editor.window().canUndo);
}

TEST(PageEditorTest, EditsRunOnlyWhereTheirControlIsEnabled) {
  PageEditor editor;
  editor.RunEdit(kFences, 0, 0, false, false);
  EXPECT_FALSE(editor.window().canUndo) << "no park, no edit";

  ASSERT_EQ(editor.Open("demo.SV4", DemoParkSave()), "");
  // The two indexes lie just outside the catalogue, one before its first entry and one after its
  // last.
  editor.RunEdit(-1, 0, 0, false, false);
  editor.RunEdit(static_cast<int>(kEditCatalogue.size()), 0, 0, false, false);
  EXPECT_FALSE(editor.window().canUndo) << "an index outside the catalogue does nothing";

  editor.RunEdit(kRoads, 0, 0, false, false);
  // The first run disables the button, so this one must be ignored. Had it run, one undo would
  // leave a second step and canUndo would stay true.
  editor.RunEdit(kRoads, 0, 0, false, false);
  editor.Undo();
  EXPECT_FALSE(editor.window().canUndo) << "a one-shot edit ran once";
  // Undoing a one-shot edit also gives its button back.
  EXPECT_TRUE(editor.window().EditControlEnabled(EditControl::kMakeRoadsBtn));

  editor.RunEdit(kFences, 1, 1, false, false);
  editor.RunEdit(kFences, 2, 2, false, false);
  // Two conversions make two steps, so after one undo the other is still there.
  editor.Undo();
  EXPECT_TRUE(editor.window().canUndo) << "fences convert any number of times";
}

TEST(PageEditorTest, MapIsTheRenderedPictureWithOpaqueAlpha) {
  PageEditor editor;
  ASSERT_EQ(editor.Open("demo.SV4", DemoParkSave()), "");
  const std::size_t rides = editor.session().RideList.size();
  // The case that highlights a ride reads RideList[1], so the demo park needs at least two.
  ASSERT_GT(rides, 1u);

  struct Case {
    int rideIndex;
    int previewLevel;
    MapRenderOptions options;
  };
  MapRenderOptions plain;
  plain.scale = 3;
  MapRenderOptions secondRide = plain;
  // The renderer wants the ride's slot, while DrawMap() takes its index in the list; the case
  // pairs index 1 with the slot found there.
  secondRide.highlightRide = editor.session().RideList[1].slot;
  MapRenderOptions preview = plain;
  preview.previewWaterLevel = 12;
  // The index equal to the number of rides is the first one past the list and must draw the same
  // plain picture as -1.
  for (const Case& c : {Case{-1, -1, plain}, Case{static_cast<int>(rides), -1, plain},
                        Case{1, -1, secondRide}, Case{-1, 12, preview}}) {
    SCOPED_TRACE(::testing::Message() << "ride " << c.rideIndex << ", preview " << c.previewLevel);
    const MapPicture expected = RenderParkMap(*editor.session().TileElements, c.options);
    const CanvasPicture& picture = editor.DrawMap(3, c.rideIndex, c.previewLevel);
    ASSERT_EQ(picture.width, expected.width);
    ASSERT_EQ(picture.height, expected.height);
    // Three bytes per pixel become four: 6 bytes of RGB, two pixels, give 8 of RGBA.
    ASSERT_EQ(picture.rgba.size(), expected.rgb.size() / 3 * 4);
    for (std::size_t pixel = 0; pixel < expected.rgb.size() / 3; ++pixel) {
      for (std::size_t channel = 0; channel < 3; ++channel) {
        // For pixel 2, channel 1, this compares rgba[9] with rgb[7].
        ASSERT_EQ(picture.rgba[pixel * 4 + channel], expected.rgb[pixel * 3 + channel]);
      }
      ASSERT_EQ(picture.rgba[pixel * 4 + 3], 255);
    }
  }
}

TEST(PageEditorTest, HoverTextOnlyForTilesOfALoadedPark) {
  PageEditor editor;
  EXPECT_EQ(editor.HoverText(0, 0), "");
  ASSERT_EQ(editor.Open("demo.SV4", DemoParkSave()), "");
  // The page passes the column first, the grid is indexed row first: (5, 7) reads [7][5].
  EXPECT_EQ(editor.HoverText(5, 7),
            pomvale::HoverText((*editor.session().TileElements)[7][5], TileCoord{5, 7}));
  // Valid tiles run from 0 to 127 both ways, so each pair steps just over one edge and must give
  // an empty text instead of reading outside the grid.
  for (const auto& [column, row] : {std::pair{-1, 0}, {0, -1}, {128, 0}, {0, 128}}) {
    EXPECT_EQ(editor.HoverText(column, row), "") << column << ", " << row;
  }
}

}  // namespace
}  // namespace pomvale::web
