// The main window as it stands at start: every control's place, caption and state.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest/QTest>

#include "form_fixture.h"
#include "ui/editable_combo_box.h"
#include "ui/spin_edit.h"
#include "ui/status_panel_bar.h"

namespace pomvale::test {
namespace {

struct ControlCase {
  const char* name;
  QRect geometry;
  const char* caption;  // nullptr: the control shows no caption
  bool enabled;
};

class ControlStartTest : public MainFormTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlStartTest, StandsInItsPlaceWithItsCaption) {
  const ControlCase& c = GetParam();
  auto* control = Find<QWidget>(c.name);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->geometry(), c.geometry) << c.name;
  EXPECT_EQ(control->isEnabled(), c.enabled) << c.name;
  if (c.caption != nullptr) {
    auto* button = qobject_cast<QAbstractButton*>(control);
    ASSERT_NE(button, nullptr) << c.name;
    EXPECT_EQ(button->text(), QString::fromLatin1(c.caption)) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlStartTest,
    ::testing::Values(
        ControlCase{"SpeedPanel", {0, 0, 336, 30}, nullptr, true},
        ControlCase{"OpenBtn", {10, 2, 25, 25}, nullptr, true},
        ControlCase{"SaveBtn", {34, 2, 25, 25}, nullptr, false},
        ControlCase{"ExitBtn", {300, 2, 25, 25}, nullptr, true},
        ControlCase{"PageControl1", {8, 32, 321, 241}, nullptr, true},
        ControlCase{"StatusBar", {0, 282, 336, 19}, nullptr, true},
        ControlCase{"RideComboBox", {0, 16, 145, 21}, nullptr, true},
        ControlCase{"UndergroundRideBtn", {8, 120, 115, 22}, "Make Underground", false},
        ControlCase{"EntranceCheckBox", {16, 144, 105, 17}, "Include Entrance", true},
        ControlCase{"ExitCheckBox", {16, 160, 97, 17}, "Include Exit", true},
        ControlCase{
            "MakeRoadsBtn", {40, 8, 217, 17}, "Convert double wide tarmac paths to roads", false},
        ControlCase{"MakeHouse1Btn", {40, 32, 217, 17}, "Convert Sphinx to house", false},
        ControlCase{"MakeHouse2Btn", {40, 56, 217, 17}, "Convert mine shaft to house", false},
        ControlCase{"RepairVandalismBtn", {40, 80, 217, 17}, "Repair Vandalized objects", false},
        ControlCase{"Panel1", {8, 112, 289, 2}, nullptr, true},
        ControlCase{"SourceFenceComboBox", {8, 120, 113, 21}, nullptr, true},
        ControlCase{"EditFenceBtn", {128, 120, 25, 22}, nullptr, false},
        ControlCase{"DestFenceComboBox", {160, 120, 145, 21}, nullptr, true},
        ControlCase{"WaterHeightSpinEdit", {16, 152, 41, 22}, nullptr, true},
        ControlCase{"WaterButton", {64, 152, 75, 22}, "Water Table", false}));

struct MenuItemCase {
  const char* name;
  const char* caption;
  QList<QKeySequence> shortcuts;
  bool enabled;
};

class MenuItemStartTest : public MainFormTest,
                          public ::testing::WithParamInterface<MenuItemCase> {};

TEST_P(MenuItemStartTest, HasItsCaptionShortcutAndState) {
  const MenuItemCase& c = GetParam();
  auto* item = Find<QAction>(c.name);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QString::fromLatin1(c.caption)) << c.name;
  EXPECT_EQ(item->shortcuts(), c.shortcuts) << c.name;
  EXPECT_EQ(item->isEnabled(), c.enabled) << c.name;
}

// The usual keys come first; whatever else this desktop uses for the same command follows.
QList<QKeySequence> KeysThen(QList<QKeySequence> keys, QKeySequence::StandardKey standard) {
  for (const QKeySequence& key : QKeySequence::keyBindings(standard)) {
    if (!keys.contains(key)) keys.append(key);
  }
  return keys;
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuItemStartTest,
    ::testing::Values(
        MenuItemCase{"OpenItem", "&Open...",
                     KeysThen({QKeySequence(Qt::CTRL | Qt::Key_O)}, QKeySequence::Open), true},
        MenuItemCase{"SaveItem", "&Save...",
                     KeysThen({QKeySequence(Qt::CTRL | Qt::Key_S)}, QKeySequence::Save), false},
        MenuItemCase{"ExitItem",
                     "E&xit",
                     {QKeySequence(Qt::ALT | Qt::Key_X), QKeySequence(Qt::CTRL | Qt::Key_Q)},
                     true},
        MenuItemCase{"UndoItem", "&Undo", QKeySequence::keyBindings(QKeySequence::Undo), false},
        MenuItemCase{"RedoItem", "&Redo",
                     KeysThen({QKeySequence(Qt::CTRL | Qt::Key_Y),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                              QKeySequence::Redo),
                     false},
        MenuItemCase{"EditFenceItem", "Convert &Fences", {}, false},
        MenuItemCase{"ParkMapItem", "&Park Map", {QKeySequence(Qt::CTRL | Qt::Key_M)}, true},
        MenuItemCase{"About1", "&About...", {}, true}));

TEST_F(MainFormTest, MenuHoldsTheItemsInOrder) {
  const QList<QAction*> menus = form->MainMenu->actions();
  ASSERT_EQ(menus.size(), 4);
  const QMenu* inOrder[] = {form->FileMenu, form->EditMenu, form->ViewMenu, form->Help1};
  const char* captions[] = {"&File", "&Edit", "&View", "&Help"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(menus[i], inOrder[i]->menuAction()) << captions[i];
    EXPECT_EQ(menus[i]->text(), QString::fromLatin1(captions[i]));
  }
  EXPECT_EQ(form->FileMenu->actions(),
            (QList<QAction*>{form->OpenItem, form->SaveItem, form->RecentMenu->menuAction(),
                             form->KeepBackupsItem, form->N1, form->ExitItem}));
  EXPECT_TRUE(form->N1->isSeparator());
  const QList<QAction*> editItems = form->EditMenu->actions();
  ASSERT_EQ(editItems.size(), 4);
  EXPECT_EQ(editItems[0], form->UndoItem);
  EXPECT_EQ(editItems[1], form->RedoItem);
  EXPECT_TRUE(editItems[2]->isSeparator());
  EXPECT_EQ(editItems[3], form->EditFenceItem);
  EXPECT_EQ(form->ViewMenu->actions(), QList<QAction*>{form->ParkMapItem});
  EXPECT_EQ(form->Help1->actions(), QList<QAction*>{form->About1});
}

TEST_F(MainFormTest, WindowHasItsCaptionAndFixedClientArea) {
  EXPECT_EQ(form->windowTitle(), "Pomvale");
  EXPECT_EQ(form->session().BaseCaption, "Pomvale");
  EXPECT_EQ(form->session().EditState, 0);
  form->show();
  EXPECT_EQ(form->centralWidget()->size(), QSize(336, 301));
  EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "the window cannot be resized";
  EXPECT_EQ(form->focusWidget(), form->OpenBtn) << "the tool bar's first button";
}

TEST_F(MainFormTest, PagesAreInOrderWithSceneryShown) {
  ASSERT_EQ(form->PageControl1->count(), 3);
  EXPECT_EQ(form->PageControl1->tabText(0), "Peeps");
  EXPECT_EQ(form->PageControl1->tabText(1), "Rides");
  EXPECT_EQ(form->PageControl1->tabText(2), "Scenery");
  EXPECT_EQ(form->PageControl1->widget(0), form->TabSheet1);
  EXPECT_EQ(form->PageControl1->widget(1), form->TabSheet2);
  EXPECT_EQ(form->PageControl1->widget(2), form->TabSheet3);
  EXPECT_EQ(form->PageControl1->currentWidget(), form->TabSheet3);
  EXPECT_TRUE(form->TabSheet1->children().isEmpty());
}

TEST_F(MainFormTest, FenceListsHoldTheNineTypesWithTheFirstChosen) {
  const QStringList plain = {"mesh fence",       "hedge",           "white railing",
                             "wood panel fence", "barb wire fence", "railing",
                             "brick wall",       "stone wall",      "conifer hedge"};
  ASSERT_EQ(form->SourceFenceComboBox->count(), 9);
  ASSERT_EQ(form->DestFenceComboBox->count(), 9);
  for (int entry = 0; entry < 9; ++entry) {
    EXPECT_EQ(form->SourceFenceComboBox->itemText(entry), plain[entry]);
    EXPECT_EQ(form->DestFenceComboBox->itemText(entry), plain[entry] + " with gate");
  }
  for (QComboBox* list : {form->SourceFenceComboBox, form->DestFenceComboBox}) {
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_FALSE(list->isEditable()) << "a drop-down list takes no free text";
  }
}

TEST_F(MainFormTest, RideListStartsEmptyAndEditable) {
  EXPECT_EQ(form->RideComboBox->count(), 0);
  EXPECT_EQ(form->RideComboBox->ItemIndex(), -1);
  EXPECT_EQ(form->RideComboBox->currentText(), "");
  EXPECT_TRUE(form->RideComboBox->isEditable());
  EXPECT_FALSE(form->EntranceCheckBox->isChecked());
  EXPECT_FALSE(form->ExitCheckBox->isChecked());
}

TEST_F(MainFormTest, WaterLevelRunsFromZeroToTwentyEightWithoutTyping) {
  EXPECT_EQ(form->WaterHeightSpinEdit->minimum(), 0);
  EXPECT_EQ(form->WaterHeightSpinEdit->maximum(), 28);
  EXPECT_EQ(form->WaterHeightSpinEdit->value(), 6);
  EXPECT_FALSE(form->WaterHeightSpinEdit->EditorEnabled());
  QTest::keyClick(form->WaterHeightSpinEdit, Qt::Key_9);
  EXPECT_EQ(form->WaterHeightSpinEdit->value(), 6) << "typed digits are refused";
  QTest::keyClick(form->WaterHeightSpinEdit, Qt::Key_Up);
  EXPECT_EQ(form->WaterHeightSpinEdit->value(), 7);
  form->WaterHeightSpinEdit->stepBy(30);
  EXPECT_EQ(form->WaterHeightSpinEdit->value(), 28);
}

TEST_F(MainFormTest, StatusBarStartsEmptyWithItsTwoPanels) {
  EXPECT_EQ(PanelText(), "");
  EXPECT_EQ(form->StatusBar->TextPanelWidth(), 80);
  EXPECT_EQ(form->StatusBar->OwnerDrawnPanelRect(), (PanelRect{83, 3, 334, 18}));
  EXPECT_TRUE(form->StatusBar->toolTip().isEmpty());
}

TEST_F(MainFormTest, PictureButtonsAreFlatWithAPicture) {
  for (QToolButton* button : {form->OpenBtn, form->SaveBtn, form->ExitBtn, form->EditFenceBtn}) {
    EXPECT_TRUE(button->autoRaise()) << button->objectName().toStdString();
    EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
  }
}

}  // namespace
}  // namespace pomvale::test
