// The window without a mouse: Tab follows the visual order, the start focus is marked, every
// action has a key, and fences convert from the keyboard alone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "support/park_builder.h"

namespace pomvale::test {
namespace {

// Drives the window with key events and checks where the focus goes and what each key sets off.
// ShowActive has to run before keys are sent, because the application has a focus widget only
// while one of its windows is active. TabCycle then starts from whatever has the focus and
// collects object names until it is back there. The fence test walks the whole path from combo box
// to button to changed tile, and the shortcut tests replace the window's own handling of an item
// with a counter.
class KeyboardTest : public MainFormTest {
 protected:
  void ShowActive() {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  // The names of the controls that Tab visits from the focus, until it comes round again.
  std::vector<std::string> TabCycle() {
    std::vector<std::string> names;
    const QWidget* start = QApplication::focusWidget();
    // The limit of 40 steps ends the loop if Tab never returns to the start. The starting control
    // itself is not listed.
    for (int step = 0; step < 40; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      // Compares the widget that really has the focus, before a part of a control is swapped for
      // its parent below.
      if (QApplication::focusWidget() == start) break;
      const QWidget* focus = QApplication::focusWidget();
      // A control's own parts (the page control's tab bar) stand for the control.
      if (focus->objectName().startsWith(QStringLiteral("qt_"))) focus = focus->parentWidget();
      names.push_back(focus->objectName().toStdString());
    }
    return names;
  }
};

TEST_F(KeyboardTest, TabFollowsTheVisualOrderOfEachPage) {
  OpenThroughDialog(DemoParkFile());
  ShowActive();
  // The cycle starts at OpenBtn, which is why the expected lists begin with SaveBtn.
  ASSERT_EQ(QApplication::focusWidget(), form->OpenBtn);
  EXPECT_EQ(TabCycle(),
            (std::vector<std::string>{"SaveBtn", "ExitBtn", "PageControl1", "MakeRoadsBtn",
                                      "MakeHouse1Btn", "MakeHouse2Btn", "RepairVandalismBtn",
                                      "SourceFenceComboBox", "EditFenceBtn", "DestFenceComboBox",
                                      "WaterHeightSpinEdit", "WaterButton"}));
  // Tab skips the controls of a hidden page, so the second page needs its own round, started from
  // OpenBtn again.
  form->PageControl1->setCurrentWidget(form->TabSheet2);
  form->OpenBtn->setFocus();
  EXPECT_EQ(TabCycle(),
            (std::vector<std::string>{"SaveBtn", "ExitBtn", "PageControl1", "RideComboBox",
                                      "UndergroundRideBtn", "EntranceCheckBox", "ExitCheckBox"}));
}

TEST_F(KeyboardTest, StartFocusIsDrawnOnTheFirstToolButton) {
  ShowActive();
  ASSERT_TRUE(form->OpenBtn->hasFocus());
  // The same button is drawn with and without the focus, so any difference between the two
  // pictures is the focus mark.
  const QImage focused = form->OpenBtn->grab().toImage();
  form->ExitBtn->setFocus();
  const QImage unfocused = form->OpenBtn->grab().toImage();
  EXPECT_NE(focused, unfocused) << "the focus leaves no mark on the button";
}

TEST_F(KeyboardTest, FencesConvertWithTheArrowButtonFromTheKeyboard) {
  ParkBuilder park;
  // The fence is the second element on the tile, after the surface, so it is read back at index 1.
  // Its fields 1, 1, 2, 1 should become 16, 16, 2, 16: the three hedges change and the 2 stays.
  park.SetTile(3, 3, {Surface(14, 14), Fence(1, 1, 2, 1, 14)});
  OpenThroughDialog(WriteFile(QStringLiteral("fences.SV4"), park.BuildSave(SaveVariant::kBase)));
  ShowActive();
  form->SourceFenceComboBox->setFocus();
  // One step down moves the combo box from entry 0 to entry 1, which is the hedge.
  QTest::keyClick(form->SourceFenceComboBox, Qt::Key_Down);
  ASSERT_EQ(form->SourceFenceComboBox->currentIndex(), 1) << "hedge";
  QTest::keyClick(form->SourceFenceComboBox, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), form->EditFenceBtn);
  QTest::keyClick(form->EditFenceBtn, Qt::Key_Space);
  EXPECT_EQ(form->session().EditState, kUnsavedEdits);
  EXPECT_EQ(FenceFields((*form->session().TileElements)[3][3][1]),
            (std::array<int, 4>{16, 16, 2, 16}))
      << "each hedge (1) became a mesh fence with gate (16)";
}

TEST_F(KeyboardTest, EditMenuItemConvertsFencesAndFollowsTheButtonsState) {
  EXPECT_FALSE(form->EditFenceItem->isEnabled());
  OpenThroughDialog(DemoParkFile());
  // Triggering a disabled action does nothing, so the test stops here if opening a park did not
  // enable it.
  ASSERT_TRUE(form->EditFenceItem->isEnabled());
  form->EditFenceItem->trigger();
  EXPECT_EQ(form->session().EditState, kUnsavedEdits);
  EXPECT_EQ(form->UndoItem->text(), "&Undo Convert Fences");
}

struct ShortcutCase {
  QKeySequence keys;
  const char* item;
};

class ShortcutTest : public KeyboardTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, KeyTriggersItsItem) {
  const ShortcutCase& c = GetParam();
  auto* item = Find<QAction>(c.item);
  ASSERT_NE(item, nullptr);
  // Some items, such as SaveItem, are disabled until a park is open, and a disabled action does
  // not answer its shortcut.
  item->setEnabled(true);
  int triggered = 0;
  // The counter is not connected through the window, so the disconnect below, which removes only
  // connections to the window, leaves it in place.
  QObject::connect(item, &QAction::triggered, [&triggered] { ++triggered; });
  // Each item's own work is covered elsewhere; here it only has to be reached.
  QObject::disconnect(item, &QAction::triggered, form.get(), nullptr);
  ShowActive();
  QTest::keySequence(form.get(), c.keys);
  EXPECT_EQ(triggered, 1) << c.keys.toString().toStdString();
}

// ExitItem and RedoItem have two keys each, and each key gets a row so that both are tried.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTest,
    ::testing::Values(ShortcutCase{QKeySequence(Qt::CTRL | Qt::Key_O), "OpenItem"},
                      ShortcutCase{QKeySequence(Qt::CTRL | Qt::Key_S), "SaveItem"},
                      ShortcutCase{QKeySequence(Qt::CTRL | Qt::Key_Q), "ExitItem"},
                      ShortcutCase{QKeySequence(Qt::ALT | Qt::Key_X), "ExitItem"},
                      ShortcutCase{QKeySequence(Qt::CTRL | Qt::Key_Z), "UndoItem"},
                      ShortcutCase{QKeySequence(Qt::CTRL | Qt::Key_Y), "RedoItem"},
                      ShortcutCase{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "RedoItem"},
                      ShortcutCase{QKeySequence(Qt::CTRL | Qt::Key_M), "ParkMapItem"}));

// No two items share a key, so none of them is ambiguous and silently lost.
TEST_F(KeyboardTest, NoKeyIsTakenTwice) {
  std::vector<QKeySequence> seen;
  for (const QMenu* menu : form->MainMenu->findChildren<QMenu*>()) {
    for (const QAction* item : menu->actions()) {
      for (const QKeySequence& key : item->shortcuts()) {
        // The key is counted before it is added, so it never meets itself. The list runs across
        // all menus, so a clash between two menus is found as well as one within a menu.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), key), 0) << key.toString().toStdString();
        seen.push_back(key);
      }
    }
  }
}

}  // namespace
}  // namespace pomvale::test
