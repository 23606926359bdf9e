// The Edit menu: undo and redo of the edit buttons, their captions, the buttons' enabling and
// EditState as the close query sees i
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "form_fixture.h"
#include "mapview/park_map_window.h"
#include "park/tile_elements.h"
#include "ui/editable_combo_box.h"
#include "ui/spin_edit.h"

namespace pomvale::test {
namespace {

// Follows undo and redo through the Edit menu, the buttons, the shortcut keys and the close
// question. The fixture adds helpers that open a file over unsaved edits, probe the close question
// and copy the grid. One test walks a table of steps that build on each other, so their order
// matters; a parameterised test then takes each button through edit, undo and redo from a freshly
// opened park. The last two check the keys in both windows and how an edit's name appears in a
// caption.
class EditMenuTest : public MainFormTest {
 protected:
  // Opens `path`, agreeing to abandon unsaved edits first.
  void OpenAbandoningEdits(const QString& path) {
    // The question about abandoning edits comes only in state 2, so an answer is scripted only
    // then.
    if (form->session().EditState == 2) dialogs.AnswerMessageBox(QMessageBox::Yes);
    OpenThroughDialog(path);
  }

  // Whether closing now would ask before throwing edits away (the question is answered No).
  bool CloseWouldAsk() {
    // Boxes left from earlier steps must go first, or they would count as the close question.
    dialogs.messageBoxes.clear();
    bool canClose = true;
    // Asking the handler directly leaves the window open, so a test can probe after every step.
    form->FormCloseQuery(canClose);
    EXPECT_EQ(canClose, dialogs.messageBoxes.empty());
    return !dialogs.messageBoxes.empty();
  }

  // Returns a separate copy, because the session's grid goes on changing with later steps.
  std::unique_ptr<TileElementGrid> Grid() const {
    return std::make_unique<TileElementGrid>(*form->session().TileElements);
  }
};

// One step and what must hold after it. sameGridAsRow counts rows from 0 and has to name an
// earlier row, since a row's grid is stored only after its own comparison.
struct SequenceRow {
  const char* action;
  std::function<void()> run;
  const char* undoCaption;
  const char* redoCaption;
  bool sphinxButtonEnabled;
  int editState;
  int sameGridAsRow;  // -1: no earlier row to compare with
};

// One walk through edits, a save, undos and redos, a new edit and two opens; after each row the
// menu, the Sphinx button, EditState and the grid are as the row says.
TEST_F(EditMenuTest, FollowsEditsUndoRedoSaveAndOpen) {
  const QString demo = DemoParkFile();
  // Fifty zero bytes are no valid save, so opening this file fails and must leave the park and its
  // undo steps as they were.
  const QString damaged = WriteFile(QStringLiteral("damaged.SV4"), std::vector<std::uint8_t>(50));
  const QString saved = folder.filePath(QStringLiteral("saved.SV4"));
  auto undo = [this] { form->UndoItem->trigger(); };
  auto redo = [this] { form->RedoItem->trigger(); };
  // Rows count from 0: "open" is 0, "sphinx" 1, "fences" 2 and "new edit" 10. EditState is
  // measured against the last saved or opened grid, not against the number of undo steps. The save
  // stores the grid of row 2, so undoing from there gives 2 and redoing gives 1 again. Going back
  // to the opened grid still gives 2, as the saved file now holds both edits.
  const std::vector<SequenceRow> rows = {
      {"open", [&] { OpenAbandoningEdits(demo); }, "&Undo", "&Redo", true, 1, -1},
      {"sphinx", [this] { form->MakeHouse1Btn->click(); }, "&Undo Convert Sphinx to house", "&Redo",
       false, 2, -1},
      {"fences", [this] { form->EditFenceBtn->click(); }, "&Undo Convert Fences", "&Redo", false, 2,
       -1},
      {"save",
       [&] {
         // Saving keeps the undo steps: the caption stays and only EditState drops to 1.
         dialogs.AnswerFileDialog(saved);
         form->SaveItemClick();
       },
       "&Undo Convert Fences", "&Redo", false, 1, 2},
      {"undo after save", undo, "&Undo Convert Sphinx to house", "&Redo Convert Fences", false, 2,
       1},
      {"redo to the saved grid", redo, "&Undo Convert Fences", "&Redo", false, 1, 2},
      {"undo", undo, "&Undo Convert Sphinx to house", "&Redo Convert Fences", false, 2, 1},
      {"undo to the opened grid", undo, "&Undo", "&Redo Convert Sphinx to house", true, 2, 0},
      {"undo with nothing left", undo, "&Undo", "&Redo Convert Sphinx to house", true, 2, 0},
      {"redo", redo, "&Undo Convert Sphinx to house", "&Redo Convert Fences", false, 2, 1},
      {"new edit",
       [this] {
         // This edit starts from the grid of row 1 with "Convert Fences" waiting to be redone. A
         // new edit discards that step, so Redo goes bare, and a later undo leads back to row 1.
         form->WaterHeightSpinEdit->setValue(9);
         form->WaterButton->click();
       },
       "&Undo Water Table", "&Redo", false, 2, -1},
      {"redo with nothing to redo", redo, "&Undo Water Table", "&Redo", false, 2, 10},
      {"failed open", [&] { OpenAbandoningEdits(damaged); }, "&Undo Water Table", "&Redo", false, 2,
       10},
      {"undo after the failed open", undo, "&Undo Convert Sphinx to house", "&Redo Water Table",
       false, 2, 1},
      {"open again", [&] { OpenAbandoningEdits(demo); }, "&Undo", "&Redo", true, 1, 0},
  };

  // Only grids that some row refers to are kept. The set becomes -1, 0, 1, 2 and 10, and -1
  // matches no row, so four grids are stored.
  std::set<int> compared;
  for (const SequenceRow& row : rows) compared.insert(row.sameGridAsRow);
  std::map<int, std::unique_ptr<TileElementGrid>> grids;
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const SequenceRow& row = rows[static_cast<std::size_t>(i)];
    SCOPED_TRACE(row.action);
    row.run();
    EXPECT_EQ(form->UndoItem->text(), QString::fromLatin1(row.undoCaption));
    // A bare caption means there is no step to take, so the item must be enabled exactly when a
    // name follows the word.
    EXPECT_EQ(form->UndoItem->isEnabled(), QString::fromLatin1(row.undoCaption) != "&Undo");
    EXPECT_EQ(form->RedoItem->text(), QString::fromLatin1(row.redoCaption));
    EXPECT_EQ(form->RedoItem->isEnabled(), QString::fromLatin1(row.redoCaption) != "&Redo");
    EXPECT_EQ(form->MakeHouse1Btn->isEnabled(), row.sphinxButtonEnabled);
    EXPECT_EQ(form->session().EditState, row.editState);
    // Comes after the other checks on the form because it clears the recorded boxes; its No leaves
    // the edits in place for the next row.
    EXPECT_EQ(CloseWouldAsk(), row.editState == 2);
    if (row.sameGridAsRow >= 0) {
      EXPECT_TRUE(*form->session().TileElements == *grids.at(row.sameGridAsRow))
          << "the grid is not the one after row " << row.sameGridAsRow;
    }
    if (compared.count(i) != 0) grids[i] = Grid();
  }
}

// stepName is the text that follows "Undo" or "Redo" in the menu, and actsOnce marks a button that
// goes grey after its edit.
struct ButtonCase {
  const char* button;
  const char* stepName;
  bool actsOnce;
};

class EditButtonUndoTest : public EditMenuTest, public ::testing::WithParamInterface<ButtonCase> {};

// Each button's edit is one step under its own name; a button that acts once per file comes
// back with the undo and goes again with the redo, the others stay enabled throughout.
TEST_P(EditButtonUndoTest, UndoAndRedoRestoreTheGridAndTheButton) {
  const ButtonCase& c = GetParam();
  OpenThroughDialog(DemoParkFile());
  // The ride entry and the height serve the UndergroundRideBtn and WaterButton cases; setting them
  // for every case keeps one test body for all.
  form->RideComboBox->setCurrentIndex(1);
  form->WaterHeightSpinEdit->setValue(9);
  const auto opened = Grid();
  auto* button = Find<QAbstractButton>(c.button);
  ASSERT_NE(button, nullptr);

  button->click();
  const auto edited = Grid();
  // Without a real change, the undo and redo comparisons below would hold trivially.
  ASSERT_FALSE(*edited == *opened) << "the demo park must give the edit work";
  EXPECT_EQ(form->UndoItem->text(), QStringLiteral("&Undo ") + c.stepName);
  EXPECT_EQ(button->isEnabled(), !c.actsOnce);

  form->UndoItemClick();
  EXPECT_TRUE(*form->session().TileElements == *opened);
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(form->RedoItem->text(), QStringLiteral("&Redo ") + c.stepName);
  // Nothing was saved since the open, so the undo returns to the file's own grid and no unsaved
  // edits remain.
  EXPECT_EQ(form->session().EditState, 1);

  form->RedoItemClick();
  EXPECT_TRUE(*form->session().TileElements == *edited);
  EXPECT_EQ(button->isEnabled(), !c.actsOnce);
  EXPECT_EQ(form->session().EditState, 2);
  for (QWidget* other : EditControls()) {
    if (other != button) {
      EXPECT_TRUE(other->isEnabled()) << other->objectName().toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, EditButtonUndoTest,
    ::testing::Values(ButtonCase{"MakeRoadsBtn", "Convert double wide tarmac paths to roads", true},
                      ButtonCase{"MakeHouse1Btn", "Convert Sphinx to house", true},
                      ButtonCase{"MakeHouse2Btn", "Convert mine shaft to house", true},
                      ButtonCase{"RepairVandalismBtn", "Repair Vandalized objects", true},
                      ButtonCase{"EditFenceBtn", "Convert Fences", false},
                      ButtonCase{"WaterButton", "Water Table", false},
                      ButtonCase{"UndergroundRideBtn", "Make Underground", false}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) {
      // The button names hold only letters and digits, as gtest requires of a parameter name, and
      // they make a failing case easy to spot.
      return std::string(info.param.button);
    });

TEST_F(EditMenuTest, KeysUndoAndRedoFromTheMainWindowAndFromTheMap) {
  OpenThroughDialog(DemoParkFile());
  const auto opened = Grid();
  form->MakeRoadsBtn->click();
  const auto edited = Grid();
  form->show();
  form->activateWindow();
  // Shortcuts act in the active window, so keys sent before activation could be lost.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

  QTest::keySequence(form.get(), QKeySequence::Undo);
  EXPECT_TRUE(*form->session().TileElements == *opened);
  EXPECT_TRUE(form->MakeRoadsBtn->isEnabled());
  QTest::keySequence(form.get(), QKeySequence::Redo);
  EXPECT_TRUE(*form->session().TileElements == *edited);
  EXPECT_FALSE(form->MakeRoadsBtn->isEnabled());

  // The map is a window of its own, so the same keys have to be tried there after it becomes
  // active.
  QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(form->ParkMap->isVisible()) << "Ctrl+M shows the map";
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->ParkMap));
  QTest::keySequence(form->ParkMap, QKeySequence::Undo);
  EXPECT_TRUE(*form->session().TileElements == *opened);
  QTest::keySequence(form->ParkMap, QKeySequence::Redo);
  EXPECT_TRUE(*form->session().TileElements == *edited);
}

// A name with an ampersand keeps it, and the access key stays on the first letter.
TEST_F(EditMenuTest, CaptionShowsTheEditsNameLiterally) {
  form->SetUndoRedo(true, "Undo Salt & pepper", false, "Redo");
  // In Qt menu text a single ampersand marks the access key and a doubled one is shown as a plain
  // ampersand, so U stays the key and the name reads "Salt & pepper".
  EXPECT_EQ(form->UndoItem->text(), "&Undo Salt && pepper");
  EXPECT_TRUE(form->UndoItem->isEnabled());
  EXPECT_EQ(form->RedoItem->text(), "&Redo");
  EXPECT_FALSE(form->RedoItem->isEnabled());
}

}  // namespace
}  // namespace pomvale::test
