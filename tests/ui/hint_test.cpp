// Hints: tooltips, the status text under the mouse and for highlighted menu items.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QPointF>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include "form_fixture.h"
#include "ui/hint_router.h"
#include "ui/status_panel_bar.h"
#include "workflow/workflow.h"

namespace pomvale::test {
namespace {

// Feeds hints, mouse moves and menu highlights to the window and reads the result from status
// panel 0. Hints are split at their first bar, and the long part is what the panel shows. For
// controls, a test sends synthetic enter and leave events, lets the event loop run and then reads
// the panel. For menus, it pops the menu up, moves the mouse or the active item and reads the
// panel at once. The panel also carries status words, so several tests plant one first to see
// whether a hint replaces it. The last two tests measure whether the texts fit.
struct HintSplitCase {
  const char* hint;
  const char* shortPart;
  const char* longPart;
};

class HintSplitTest : public ::testing::TestWithParam<HintSplitCase> {};

TEST_P(HintSplitTest, SplitsAtTheFirstBar) {
  const HintSplitCase& c = GetParam();
  EXPECT_EQ(ShortHint(QString::fromLatin1(c.hint)), QString::fromLatin1(c.shortPart));
  EXPECT_EQ(LongHint(QString::fromLatin1(c.hint)), QString::fromLatin1(c.longPart));
}

// Only the first bar splits, so "a|b|c" gives "a" and "b|c". Without a bar both parts are the
// whole text, and a leading bar leaves the short part empty.
INSTANTIATE_TEST_SUITE_P(
    Hints, HintSplitTest,
    ::testing::Values(HintSplitCase{"Open|Open a file", "Open", "Open a file"},
                      HintSplitCase{"Convert Fences", "Convert Fences", "Convert Fences"},
                      HintSplitCase{"a|b|c", "a", "b|c"},
                      HintSplitCase{"|only long", "", "only long"}, HintSplitCase{"", "", ""}));

// Moves the mouse onto `widget` the way the platform reports it, then lets the hint settle.
void Enter(QWidget& widget) {
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(&widget, &enter);
  // Events that handling the enter has posted run here, so a test can read the panel as soon as
  // this returns.
  QCoreApplication::processEvents();
}

void Leave(QWidget& widget) {
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&widget, &leave);
  QCoreApplication::processEvents();
}

// The control is looked up by object name. Status is the text expected in the panel, and the
// tooltip is compared with the widget's own.
struct ControlHintCase {
  const char* control;
  const char* status;
  const char* tooltip;
};

class ControlHintTest : public MainFormTest,
                        public ::testing::WithParamInterface<ControlHintCase> {};

TEST_P(ControlHintTest, ShowsTheStatusPartAndTheTooltip) {
  const ControlHintCase& c = GetParam();
  auto* control = Find<QWidget>(c.control);
  ASSERT_NE(control, nullptr);
  // Starts from a word that no row expects, so a panel that never reacts fails the test.
  form->SetStatusText("Decoding");
  Enter(*control);
  // The hint text changes from empty to the control's, so it replaces the status word.
  EXPECT_EQ(PanelText(), QString::fromLatin1(c.status)) << c.control;
  EXPECT_EQ(control->toolTip(), QString::fromLatin1(c.tooltip)) << c.control;
}

// EditFenceBtn shows its hint in the panel but has an empty tooltip, so the tooltip is stated for
// each row and not derived from the status text.
INSTANTIATE_TEST_SUITE_P(Controls, ControlHintTest,
                         ::testing::Values(ControlHintCase{"OpenBtn", "Open a file", "Open"},
                                           ControlHintCase{"SaveBtn", "Save current file", "Save"},
                                           ControlHintCase{"ExitBtn", "Exit application", "Exit"},
                                           ControlHintCase{"EditFenceBtn", "Convert Fences", ""}));

TEST_F(MainFormTest, ControlWithoutHintEmptiesTheStatusText) {
  Enter(*form->OpenBtn);
  // The panel must hold a text first, or finding it empty after the next move would prove nothing.
  ASSERT_EQ(PanelText(), "Open a file");
  Enter(*form->MakeRoadsBtn);
  EXPECT_EQ(PanelText(), "");
  Enter(*form->ExitBtn);
  Leave(*form->ExitBtn);
  EXPECT_EQ(PanelText(), "") << "the tool bar panel under the button has no hint";
}

TEST_F(MainFormTest, ControlInsideAHintedControlTakesItsHint) {
  // The new widget has no hint of its own and is owned by the button, so the text found can only
  // come from its parent. A panel without a hint and a null widget both give an empty text.
  auto* inner = new QWidget(form->OpenBtn);
  EXPECT_EQ(HintRouter::HintFor(inner), "Open a file");
  EXPECT_EQ(HintRouter::HintFor(form->SpeedPanel), "");
  EXPECT_EQ(HintRouter::HintFor(nullptr), "");
}

TEST_F(MainFormTest, StatusWordStaysUntilTheHintTextChanges) {
  Enter(*form->OpenBtn);
  // Overwrites the panel but not the hint text last seen, so entering the same button again is no
  // change, while entering SaveBtn is one.
  form->SetStatusText("Decoding");
  // Still over the same button: the hint text is the same, so the word stays.
  Enter(*form->OpenBtn);
  EXPECT_EQ(PanelText(), "Decoding");
  Enter(*form->SaveBtn);
  EXPECT_EQ(PanelText(), "Save current file");
}

TEST_F(MainFormTest, MovingAcrossControlsSettlesOnTheLastOne) {
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QEvent leave(QEvent::Leave);
  // Both events are sent before the event loop runs, unlike with Leave and Enter, which each run
  // it. The panel must end on the button entered last and not on the empty text of the leave.
  QCoreApplication::sendEvent(form->OpenBtn, &leave);
  QCoreApplication::sendEvent(form->ExitBtn, &enter);
  QCoreApplication::processEvents();
  EXPECT_EQ(PanelText(), "Exit application");
}

struct MenuHintCase {
  const char* menu;
  const char* item;
  const char* status;
};

class MenuHintTest : public MainFormTest, public ::testing::WithParamInterface<MenuHintCase> {};

void MoveMouseTo(QMenu& menu, const QAction& item) {
  // The cast is only there because actionGeometry takes a non-const pointer. The rectangle is in
  // the menu's own coordinates, so its center serves as the local position and is mapped for the
  // global one.
  const QPointF at = menu.actionGeometry(const_cast<QAction*>(&item)).center();
  QMouseEvent move(QEvent::MouseMove, at, menu.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(&menu, &move);
}

// Items are taken as they stand at start, so "&Save..." is disabled and still shows its hint.
TEST_P(MenuHintTest, ItemUnderTheMouseShowsItsHintUntilTheMenuCloses) {
  const MenuHintCase& c = GetParam();
  auto* menu = Find<QMenu>(c.menu);
  auto* item = Find<QAction>(c.item);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(item, nullptr);
  form->show();
  menu->popup(form->mapToGlobal(QPoint(0, 0)));
  MoveMouseTo(*menu, *item);
  // Read while the menu is still open, because hiding it empties the panel.
  EXPECT_EQ(PanelText(), QString::fromLatin1(c.status));
  menu->hide();
  EXPECT_EQ(PanelText(), "");
}

TEST_F(MainFormTest, KeyboardHighlightShowsTheHintAndTheSeparatorNone) {
  form->show();
  form->FileMenu->popup(form->mapToGlobal(QPoint(0, 0)));
  // Makes the item active without any mouse event, as moving through the menu with the arrow keys
  // would.
  form->FileMenu->setActiveAction(form->ExitItem);
  EXPECT_EQ(PanelText(), "Exit application");
  MoveMouseTo(*form->FileMenu, *form->N1);
  EXPECT_EQ(PanelText(), "");
  form->FileMenu->hide();
}

INSTANTIATE_TEST_SUITE_P(
    Items, MenuHintTest,
    ::testing::Values(MenuHintCase{"FileMenu", "OpenItem", "Open a file"},
                      MenuHintCase{"FileMenu", "SaveItem", "Save current file"},
                      MenuHintCase{"FileMenu", "ExitItem", "Exit application"},
                      MenuHintCase{"EditMenu", "UndoItem", "Undo the last edit"},
                      MenuHintCase{"EditMenu", "RedoItem", "Redo undone edit"},
                      MenuHintCase{"ViewMenu", "ParkMapItem", "Show park map"},
                      MenuHintCase{"Help1", "About1", "General info"}));

// Every text that panel 0 can show, whole: each control's and item's hint and the status words.
TEST_F(MainFormTest, EveryHintAndStatusWordFitsTheStatusPanel) {
  // Starts with the status words, then adds the long part of each hint, since that is the part the
  // panel shows.
  QStringList texts = {QString::fromLatin1(kDecodingStatus), QString::fromLatin1(kEncodingStatus),
                       QString::fromLatin1(kModifyingStatus)};
  for (const QWidget* widget : form->findChildren<QWidget*>()) texts << LongHint(HintOf(*widget));
  for (const QAction* item : form->findChildren<QAction*>()) texts << LongHint(HintOf(*item));
  int hints = 0;
  for (const QString& text : texts) {
    if (text.isEmpty()) continue;
    ++hints;
    EXPECT_TRUE(form->StatusBar->FitsTextPanel(text)) << text.toStdString();
  }
  // Guards against a search that finds next to nothing, in which case the loop would pass without
  // measuring much. Status words count towards the ten, empty hints do not.
  EXPECT_GE(hints, 10);
}

// A hint wider than the panel is drawn narrower rather than cut short.
TEST_F(MainFormTest, LongHintIsNarrowedToFitThePanel) {
  const QString hint = QStringLiteral("Save current file");
  // The natural width of the text has to exceed 74 pixels, or the next check would pass without
  // any narrowing.
  ASSERT_GT(form->StatusBar->fontMetrics().horizontalAdvance(hint), 74)
      << "the hint fits without narrowing, so this shows nothing";
  EXPECT_TRUE(form->StatusBar->FitsTextPanel(hint));
  // Narrowing has a limit, and a text beyond it is reported as not fitting.
  EXPECT_FALSE(
      form->StatusBar->FitsTextPanel(QStringLiteral("A hint that is far too long for it")));
}

}  // namespace
}  // namespace pomvale::test
