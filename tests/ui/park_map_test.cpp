// The View menu's park map: shown over the window's session, redrawn after every change, with
// the ride combo's ride marked and the water spin edit's flood previewed.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "mapview/park_map_window.h"
#include "render/map_render.h"
#include "support/demo_park.h"
#include "support/park_builder.h"
#include "ui/editable_combo_box.h"
#include "ui/spin_edit.h"

namespace pomvale::test {
namespace {

// Checks the map against a picture rendered afresh from the session's grid, so a map that missed a
// redraw shows up as a mismatch. MismatchWithTheGrid takes scale, highlight and preview from the
// map itself; whether those are right is checked separately through its getters. SlotOfEntry links
// the ride combo's entries to the slots the map highlights. Tests open parks, edit, undo, type or
// change the water level through the main window's controls and then read the map. The last two
// tests cover where the map window is placed.
class ParkMapTest : public MainFormTest {
 protected:
  ParkMapWindow& Map() { return *form->ParkMap; }

  // "" when the map shows the session's grid with the map's own options, else what differs.
  std::string MismatchWithTheGrid() {
    MapRenderOptions options;
    options.scale = Map().MapScale();
    options.highlightRide = Map().HighlightRide();
    // The level actually drawn, which is none while the preview is switched off even if the spin
    // edit has set one.
    options.previewWaterLevel = Map().ShownPreviewLevel();
    const MapPicture expected = RenderParkMap(*form->session().TileElements, options);
    const QImage shown = Map().MapImage().convertToFormat(QImage::Format_RGB888);
    if (shown.width() != expected.width || shown.height() != expected.height) {
      return "the picture has another size";
    }
    // QImage pads each row to a multiple of four bytes, while the expected picture has its rows
    // back to back. Only the pixel bytes are compared: a width of 5 gives 15 bytes out of a 16
    // byte row.
    const std::size_t rowBytes = static_cast<std::size_t>(expected.width) * 3;
    for (int y = 0; y < expected.height; ++y) {
      if (std::memcmp(shown.constScanLine(y), expected.rgb.data() + y * rowBytes, rowBytes) != 0) {
        return "first different picture row: " + std::to_string(y);
      }
    }
    return "";
  }

  // An entry past the end of the list throws and does not read beyond it. The result is optional
  // so that it compares directly with the map's highlight.
  std::optional<std::uint8_t> SlotOfEntry(int entry) const {
    return form->session().RideList.at(static_cast<std::size_t>(entry)).slot;
  }
};

TEST_F(ParkMapTest, ViewMenuShowsOneMapWindowOverTheSession) {
  // The window exists from the start and is only hidden, so the tests can query it before the menu
  // is used.
  EXPECT_FALSE(Map().isVisible()) << "the map waits for the menu";
  form->ParkMapItem->trigger();
  ASSERT_TRUE(Map().isVisible());
  EXPECT_EQ(Map().windowTitle(), "Park Map");
  EXPECT_TRUE(Map().isWindow());
  EXPECT_EQ(Map().parentWidget(), form.get());
  EXPECT_EQ(Map().HoverLabelText(), "No park loaded");

  OpenThroughDialog(DemoParkFile());
  EXPECT_NE(Map().HoverLabelText(), "No park loaded");
  Map().hide();
  // The first trigger shows the hidden map again. The second must neither hide it nor create
  // another.
  form->ParkMapItem->trigger();
  form->ParkMapItem->trigger();
  EXPECT_TRUE(Map().isVisible());
  EXPECT_EQ(form->findChildren<ParkMapWindow*>().size(), 1);
}

// The action names the row in failure messages, and run performs it on the window.
struct RedrawRow {
  const char* action;
  std::function<void()> run;
};

// After each row the map shows the grid as it now stands, and where the row changed the grid
// the picture changed too.
TEST_F(ParkMapTest, RedrawsAfterEveryOpenEditUndoAndRedo) {
  // A park with other contents than the demo, so that opening it last has to change the picture.
  ParkBuilder small;
  small.SetTile(5, 5, {Surface(14, 14), Track(3, 16, 24)});
  small.AddRide(3, 0, 1);
  const QString demo = DemoParkFile();
  const QString smallPark =
      WriteFile(QStringLiteral("small.SV4"), small.BuildSave(SaveVariant::kBase, "small.SV4"));
  const std::vector<RedrawRow> rows = {
      {"open", [&] { OpenThroughDialog(demo); }},
      {"edit", [this] { form->MakeRoadsBtn->click(); }},
      {"undo", [this] { form->UndoItemClick(); }},
      {"redo", [this] { form->RedoItemClick(); }},
      {"undo while the map is hidden, then shown",
       [this] {
         Map().hide();
         form->UndoItemClick();
         form->ParkMapItem->trigger();
       }},
      {"open another park", [&] { OpenThroughDialog(smallPark); }},
  };
  form->ParkMapItem->trigger();
  for (const RedrawRow& row : rows) {
    SCOPED_TRACE(row.action);
    // The grid and the picture are both kept from before the step, because the session's grid is
    // replaced or edited by it.
    const auto before = std::make_unique<TileElementGrid>(*form->session().TileElements);
    const QImage pictureBefore = Map().MapImage();
    row.run();
    ASSERT_TRUE(Map().isVisible());
    EXPECT_EQ(MismatchWithTheGrid(), "");
    // The picture only has to differ when the grid does. A step that left the grid alone may leave
    // the picture alone too.
    if (!(*form->session().TileElements == *before)) {
      EXPECT_NE(Map().MapImage(), pictureBefore) << "the grid changed but the picture did not";
    }
  }
}

TEST_F(ParkMapTest, HighlightFollowsTheRideCombo) {
  ParkBuilder noRides;
  const QString emptyPark =
      WriteFile(QStringLiteral("empty.SV4"), noRides.BuildSave(SaveVariant::kBase, "empty.SV4"));
  form->ParkMapItem->trigger();
  EXPECT_EQ(Map().HighlightRide(), std::nullopt);

  OpenThroughDialog(DemoParkFile());
  EXPECT_EQ(Map().HighlightRide(), SlotOfEntry(0)) << "opening chooses the first ride";
  // Entry 4 is not slot 4 in the demo park, so entry numbers and slots cannot be confused.
  ASSERT_NE(SlotOfEntry(4), std::optional<std::uint8_t>(4));
  form->RideComboBox->setCurrentIndex(4);
  EXPECT_EQ(Map().HighlightRide(), SlotOfEntry(4));
  EXPECT_EQ(MismatchWithTheGrid(), "");
  QTest::keyClicks(form->RideComboBox->lineEdit(), QStringLiteral("x"));
  EXPECT_EQ(Map().HighlightRide(), std::nullopt) << "typed text chooses no ride";
  // Choosing an entry after typing has to bring the highlight back.
  form->RideComboBox->setCurrentIndex(2);
  EXPECT_EQ(Map().HighlightRide(), SlotOfEntry(2));

  // No edit has been made, so this open asks nothing and needs no message box answer.
  OpenThroughDialog(emptyPark);
  EXPECT_EQ(Map().HighlightRide(), std::nullopt) << "a park without rides marks none";
}

TEST_F(ParkMapTest, FloodPreviewFollowsTheSpinEditUntilAppliedOrAnotherOpen) {
  const QString demo = DemoParkFile();
  // Fifty zero bytes, which the open has to refuse.
  const QString damaged = WriteFile(QStringLiteral("damaged.SV4"), std::vector<std::uint8_t>(50));
  form->ParkMapItem->trigger();
  OpenThroughDialog(demo);
  EXPECT_EQ(Map().PreviewWaterLevel(), std::nullopt);
  const QImage plain = Map().MapImage();

  form->WaterHeightSpinEdit->setValue(9);
  EXPECT_EQ(Map().PreviewWaterLevel(), 9);
  EXPECT_EQ(MismatchWithTheGrid(), "");
  EXPECT_NE(Map().MapImage(), plain) << "the demo park has land that level 9 floods";
  // One step up raises the level from 9 to 10, so the preview has to follow keys as well as values
  // set by code.
  QTest::keyClick(form->WaterHeightSpinEdit, Qt::Key_Up);
  EXPECT_EQ(Map().PreviewWaterLevel(), 10);

  form->WaterButton->click();
  EXPECT_EQ(Map().PreviewWaterLevel(), std::nullopt) << "Water Table ends the preview";
  EXPECT_EQ(MismatchWithTheGrid(), "");

  form->WaterHeightSpinEdit->setValue(12);
  // Applying the water left unsaved edits, so the open asks first. The refused file leaves those
  // edits in place, which is why the second open needs a Yes of its own.
  dialogs.AnswerMessageBox(QMessageBox::Yes);
  OpenThroughDialog(damaged);
  EXPECT_EQ(Map().PreviewWaterLevel(), 12) << "a refused file changes nothing";
  dialogs.AnswerMessageBox(QMessageBox::Yes);
  OpenThroughDialog(demo);
  EXPECT_EQ(Map().PreviewWaterLevel(), std::nullopt) << "a newly opened park shows no preview";
  EXPECT_EQ(MismatchWithTheGrid(), "");
}

// Tiles where some surface lies below 4 x `level`, counted here on their own.
int TilesBelow(const TileElementGrid& grid, int level) {
  int count = 0;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      for (const TTileElement& e : TileElementsOf(grid[row][column])) {
        // For level 9 the limit is 36, so a surface at 35 counts and one at 36 does not. The break
        // counts a tile once even when several of its surfaces lie low.
        if (e.Type() == etSurface && e.BaseHeight() < 4 * level) {
          ++count;
          break;
        }
      }
    }
  }
  return count;
}

TEST_F(ParkMapTest, FloodPreviewIsLabelledAndCanBeSwitchedOff) {
  form->ParkMapItem->trigger();
  OpenThroughDialog(DemoParkFile());
  EXPECT_EQ(Map().PreviewLabelText(), "") << "no preview, no label";
  form->WaterHeightSpinEdit->setValue(9);
  const int flooded = TilesBelow(*form->session().TileElements, 9);
  // The label is expected to say "tiles", so the park must flood more than one.
  ASSERT_GT(flooded, 1);
  EXPECT_EQ(Map().PreviewLabelText(),
            QStringLiteral("Preview: water level 9 floods %1 tiles").arg(flooded));

  auto* box = Map().findChild<QCheckBox*>(QStringLiteral("PreviewCheckBox"));
  ASSERT_NE(box, nullptr);
  // Taken while the preview is drawn, so the picture without it has to differ.
  const QImage previewed = Map().MapImage();
  box->setChecked(false);
  EXPECT_EQ(Map().ShownPreviewLevel(), std::nullopt);
  EXPECT_EQ(MismatchWithTheGrid(), "") << "the map shows the park as it is";
  EXPECT_NE(Map().MapImage(), previewed);
  EXPECT_EQ(Map().PreviewLabelText(), "Flood preview switched off");
  // The level goes on changing while the box is unchecked, so checking it again has to show 10 and
  // not the 9 from before.
  form->WaterHeightSpinEdit->setValue(10);
  EXPECT_EQ(Map().ShownPreviewLevel(), std::nullopt) << "off stays off while the level moves";
  box->setChecked(true);
  EXPECT_EQ(Map().ShownPreviewLevel(), 10);
  EXPECT_EQ(MismatchWithTheGrid(), "");
}

TEST_F(ParkMapTest, StatusLineSaysHowManyElementsEachEditChanged) {
  form->ParkMapItem->trigger();
  OpenThroughDialog(DemoParkFile());
  EXPECT_EQ(Map().StatusLineText(), "");
  // The copy has to be taken before the click, since the edit changes the session's grid.
  const auto before = std::make_unique<TileElementGrid>(*form->session().TileElements);
  form->MakeRoadsBtn->click();
  // Counts the differing slots over the whole map, independently of the number that the status
  // line reports.
  int changed = 0;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      for (int slot = 0; slot < kTileSlots; ++slot) {
        changed +=
            (*before)[row][column][slot] == (*form->session().TileElements)[row][column][slot] ? 0
                                                                                               : 1;
      }
    }
  }
  // More than one change is needed for the plural in the expected text, and it rules out an edit
  // that did nothing.
  ASSERT_GT(changed, 1);
  EXPECT_EQ(Map().StatusLineText(),
            QStringLiteral("Convert double wide tarmac paths to roads: %1 elements changed")
                .arg(changed));
  form->WaterHeightSpinEdit->setValue(0);
  form->WaterButton->click();
  // Only the start of the text is checked, because this edit's changes are not counted here.
  EXPECT_TRUE(Map().StatusLineText().startsWith("Water Table: "))
      << Map().StatusLineText().toStdString();
}

TEST_F(ParkMapTest, OpensBesideTheMainWindowInsideTheScreen) {
  form->show();
  form->ParkMapItem->trigger();
  // The available area leaves out space the desktop keeps for itself, such as a task bar. The
  // frame geometries compared with it include the window borders and title bar.
  const QRect free = form->screen()->availableGeometry();
  EXPECT_TRUE(free.contains(Map().frameGeometry())) << "the map stays on the screen";
  EXPECT_TRUE(free.contains(form->frameGeometry()));
  EXPECT_FALSE(Map().frameGeometry().intersects(form->frameGeometry()))
      << "the map covers none of the main window";
}

TEST_F(ParkMapTest, NextRunOpensTheMapWhereItWasLeft) {
  form->show();
  form->ParkMapItem->trigger();
  // Slightly larger than the minimum size hint, so the layout has no reason to enlarge the window.
  Map().setGeometry(QRect(QPoint(20, 30), Map().minimumSizeHint() + QSize(10, 10)));
  // Read back from the window, so the comparison uses the geometry it really took.
  const QRect left = Map().geometry();
  // Destroys the first window with its map before the next is built, as one run ends before
  // another starts. The fixture clears the settings only ahead of the first window, so what that
  // window stored is still there for the second.
  form.reset();
  TMainForm next(&dialogs);
  next.show();
  next.ParkMapItem->trigger();
  EXPECT_EQ(next.ParkMap->geometry(), left);
}

}  // namespace
}  // namespace pomvale::test
