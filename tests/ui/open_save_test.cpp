// Opening and saving from the window: dialogs, questions, messages, caption and enabling.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>
#include <memory>

#include "form_fixture.h"
#include "park/rides.h"
#include "support/demo_park.h"
#include "ui/editable_combo_box.h"
#include "workflow/workflow.h"

namespace pomvale::test {
namespace {

// Runs opens and saves through scripted dialogs and checks what was asked, what was shown and what
// the session holds afterwards. A test queues its answers first, then triggers the action, then
// inspects the recorded file dialogs and message boxes in the order they appeared. The session's
// EditState runs through the tests: 0 before any file, 1 after an open or a save, 2 once an edit
// is unsaved. State 2 is what makes an open ask its question first. Names and ComboEntries turn
// ride lists into comparable string lists.
QStringList Names(const std::vector<RideListEntry>& entries) {
  QStringList names;
  for (const RideListEntry& entry : entries) {
    names << QString::fromStdString(Windows1252ToUtf8(entry.name));
  }
  return names;
}

QStringList ComboEntries(const QComboBox& box) {
  QStringList entries;
  for (int i = 0; i < box.count(); ++i) entries << box.itemText(i);
  return entries;
}

TEST_F(MainFormTest, OpenDialogStartsHomeWithSavedGamesChosen) {
  // No path stands for a cancelled dialog. The dialog is still recorded, so its setup can be
  // checked.
  dialogs.AnswerFileDialog(std::nullopt);
  form->OpenItemClick();
  ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
  const ShownFileDialog& shown = dialogs.fileDialogs[0];
  EXPECT_EQ(shown.name, "OpenDialog");
  EXPECT_EQ(shown.acceptMode, QFileDialog::AcceptOpen);
  EXPECT_EQ(shown.nameFilters,
            (QStringList{"All Files (*)", "Quillstone saved game (*.SV4 *.sv4)"}));
  // The saved game filter is second in the list, so it has to be selected explicitly and is not
  // simply the first entry.
  EXPECT_EQ(shown.selectedNameFilter, "Quillstone saved game (*.SV4 *.sv4)");
  EXPECT_EQ(shown.directory, QDir::home().absolutePath());
  EXPECT_EQ(form->session().EditState, 0) << "a cancelled open changes nothing";
  EXPECT_FALSE(form->SaveBtn->isEnabled());
}

TEST_F(MainFormTest, OpeningEnablesSavingAndEveryEditAndFillsTheRideList) {
  OpenThroughDialog(DemoParkFile());
  EXPECT_EQ(form->windowTitle(), "Pomvale - Demo Park");
  EXPECT_EQ(form->session().EditState, 1);
  EXPECT_EQ(PanelText(), "Decoding");
  EXPECT_EQ(form->session().Progress, 0.0f);
  EXPECT_TRUE(form->SaveItem->isEnabled());
  EXPECT_TRUE(form->SaveBtn->isEnabled());
  for (QWidget* control : EditControls()) {
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  }
  // The expected names come from the demo park image directly and not from the window. The check
  // for an empty list keeps two empty lists from counting as a match.
  const QStringList rides = Names(FillRideList(DemoParkImage()));
  ASSERT_FALSE(rides.isEmpty());
  EXPECT_EQ(ComboEntries(*form->RideComboBox), rides);
  EXPECT_EQ(form->RideComboBox->ItemIndex(), 0);
  EXPECT_TRUE(dialogs.messageBoxes.empty());
}

TEST_F(MainFormTest, RejectedFileIsReportedAndChangesNothing) {
  OpenThroughDialog(DemoParkFile());
  // Leaves an unsaved edit, so the next open has to ask before it shows its file dialog.
  form->MakeRoadsBtn->click();
  const QString tiny = WriteFile(QStringLiteral("tiny.SV4"), std::vector<std::uint8_t>(50, 7));
  // Answers the question about the unsaved edits. The rejection that follows offers only OK.
  dialogs.AnswerMessageBox(QMessageBox::Yes);
  OpenThroughDialog(tiny);

  ASSERT_EQ(dialogs.messageBoxes.size(), 2u) << "the open question, then the rejection";
  const ShownMessageBox& rejection = dialogs.messageBoxes[1];
  EXPECT_EQ(rejection.text, "Cannot load \"tiny.SV4\". Not a valid file for this program!");
  EXPECT_EQ(rejection.title, "Pomvale");
  EXPECT_EQ(rejection.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(rejection.icon, QMessageBox::NoIcon);
  EXPECT_EQ(form->windowTitle(), "Pomvale - Demo Park");
  EXPECT_EQ(form->session().EditState, 2) << "the old file keeps its unsaved edits";
  // The button was disabled by its own click above, and only a successful open enables it again.
  EXPECT_FALSE(form->MakeRoadsBtn->isEnabled()) << "a failed open enables nothing";
}

TEST_F(MainFormTest, OpenQuestionComesOnlyWithUnsavedEditsAndNoStopsTheOpen) {
  const QString park = DemoParkFile();
  OpenThroughDialog(park);
  // The second open meets state 1, a loaded file without unsaved edits, so it must go straight to
  // the dialog.
  OpenThroughDialog(park);
  EXPECT_TRUE(dialogs.messageBoxes.empty()) << "no unsaved edits, no question";

  form->MakeHouse1Btn->click();
  dialogs.AnswerMessageBox(QMessageBox::No);
  // The two opens above have already recorded dialogs, so the count is compared with this value
  // and not with zero. No file answer is queued because no dialog may appear.
  const std::size_t dialogsBefore = dialogs.fileDialogs.size();
  form->OpenItemClick();
  ASSERT_EQ(dialogs.messageBoxes.size(), 1u);
  const ShownMessageBox& question = dialogs.messageBoxes[0];
  EXPECT_EQ(question.text,
            "There are unsaved edits. Do you want to abandon them and load a new file?");
  EXPECT_EQ(question.title, "Message Box");
  EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(question.defaultButton, QMessageBox::No);
  EXPECT_EQ(question.icon, QMessageBox::NoIcon);
  EXPECT_EQ(dialogs.fileDialogs.size(), dialogsBefore) << "No ends the open before the dialog";
  EXPECT_EQ(form->session().EditState, 2);
  EXPECT_FALSE(form->MakeHouse1Btn->isEnabled());
}

TEST_F(MainFormTest, OpeningAgainEnablesTheOneShotButtonsAgain) {
  const QString park = DemoParkFile();
  OpenThroughDialog(park);
  form->MakeRoadsBtn->click();
  form->MakeHouse1Btn->click();
  form->MakeHouse2Btn->click();
  form->RepairVandalismBtn->click();
  // The four clicks left unsaved edits, so the second open asks first and needs this Yes.
  dialogs.AnswerMessageBox(QMessageBox::Yes);
  OpenThroughDialog(park);
  for (QWidget* control : EditControls()) {
    EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  }
  EXPECT_EQ(form->session().EditState, 1);
}

TEST_F(MainFormTest, SaveDialogIsPrefilledAndAsksBeforeOverwriting) {
  const QString park = DemoParkFile();
  OpenThroughDialog(park);
  dialogs.AnswerFileDialog(std::nullopt);
  form->SaveItemClick();
  // Entry 0 is the dialog that opened the park, and entry 1 is the save dialog under test.
  ASSERT_EQ(dialogs.fileDialogs.size(), 2u);
  const ShownFileDialog& shown = dialogs.fileDialogs[1];
  EXPECT_EQ(shown.name, "SaveDialog");
  EXPECT_EQ(shown.acceptMode, QFileDialog::AcceptSave);
  EXPECT_EQ(shown.nameFilters,
            (QStringList{"All Files (*)", "Quillstone save games (*.SV4 *.sv4)"}));
  EXPECT_EQ(shown.selectedNameFilter, "Quillstone save games (*.SV4 *.sv4)");
  EXPECT_EQ(shown.selectedFiles, QStringList{park});
  EXPECT_TRUE(shown.confirmsOverwrite);
  EXPECT_EQ(shown.defaultSuffix, "");
  EXPECT_EQ(form->windowTitle(), "Pomvale - Demo Park") << "a cancelled save changes nothing";
}

TEST_F(MainFormTest, SavingWritesTheFileAndPointsTheOpenDialogAtIt) {
  OpenThroughDialog(DemoParkFile());
  form->MakeRoadsBtn->click();
  // The name has no extension on purpose, so an added one would put the file somewhere else and
  // fail the check below.
  const QString target = folder.filePath(QStringLiteral("Edited Park"));
  dialogs.AnswerFileDialog(target);
  form->SaveBtn->click();

  EXPECT_TRUE(QFileInfo::exists(target)) << "written under the name typed, no extension added";
  EXPECT_EQ(form->windowTitle(), "Pomvale - Edited Park");
  // The edit had raised the state to 2, and saving brings it back to 1 without reloading the file.
  EXPECT_EQ(form->session().EditState, 1);
  EXPECT_EQ(PanelText(), "Encoding");
  EXPECT_FALSE(form->MakeRoadsBtn->isEnabled()) << "saving re-enables no edit";
  EXPECT_TRUE(dialogs.messageBoxes.empty());

  // Cancelled, because only the recorded dialog matters: it should now be prefilled with the saved
  // file and not with the one first opened.
  dialogs.AnswerFileDialog(std::nullopt);
  form->OpenItemClick();
  EXPECT_EQ(dialogs.fileDialogs.back().selectedFiles, QStringList{target});
}

TEST_F(MainFormTest, SavedFileOpensAgainWithTheEdit) {
  OpenThroughDialog(DemoParkFile());
  form->MakeHouse2Btn->click();
  // A copy taken before the save, so the comparison at the end is with the grid as edited.
  const auto edited = std::make_unique<TileElementGrid>(*form->session().TileElements);
  const QString target = folder.filePath(QStringLiteral("again.SV4"));
  dialogs.AnswerFileDialog(target);
  form->SaveItemClick();

  // A second window has its own session, so an equal grid there can only have come through the
  // file. It shares the scripted dialogs, so its answer is queued after the first window has used
  // its own.
  TMainForm second(&dialogs);
  dialogs.AnswerFileDialog(target);
  second.OpenItemClick();
  EXPECT_EQ(second.session().EditState, 1);
  EXPECT_TRUE(*second.session().TileElements == *edited);
}

TEST_F(MainFormTest, FailedSaveIsReportedAndKeepsTheEditsUnsaved) {
  OpenThroughDialog(DemoParkFile());
  form->MakeRoadsBtn->click();
  // The folder in this path does not exist, so the file cannot be created and the save has to
  // fail.
  const QString target = folder.filePath(QStringLiteral("no such folder/park.SV4"));
  dialogs.AnswerFileDialog(target);
  form->SaveItemClick();
  ASSERT_EQ(dialogs.messageBoxes.size(), 1u);
  EXPECT_TRUE(dialogs.messageBoxes[0].text.contains("park.SV4"));
  EXPECT_EQ(dialogs.messageBoxes[0].title, "Pomvale");
  EXPECT_EQ(form->session().EditState, 2);
  EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(MainFormTest, FileGivenAtStartOpensLikeTheDialog) {
  const QString park = DemoParkFile();
  const QString before = QDir::currentPath();
  // Makes the bare file name resolve inside the scratch folder. The current directory belongs to
  // the whole process, so it is put back right after the open, before any check can end the test
  // early.
  QDir::setCurrent(folder.path());
  form->OpenFile(QStringLiteral("Demo Park.SV4"));
  QDir::setCurrent(before);
  EXPECT_EQ(form->session().FileName, QFile::encodeName(park).toStdString())
      << "kept as a full path";
  EXPECT_EQ(form->windowTitle(), "Pomvale - Demo Park");
  EXPECT_TRUE(form->SaveBtn->isEnabled());

  form->OpenFile(folder.filePath(QStringLiteral("missing.SV4")));
  // The first open succeeded silently, so the one message belongs to the missing file.
  ASSERT_EQ(dialogs.messageBoxes.size(), 1u);
  EXPECT_TRUE(dialogs.messageBoxes[0].text.contains("missing.SV4"));
  EXPECT_EQ(form->windowTitle(), "Pomvale - Demo Park");
}

TEST_F(MainFormTest, CaptionShowsAFileNameWithTheTitleMarkerLiterally) {
  static const std::vector<std::uint8_t> demo = DemoParkSave();
  // The window handle exists only once the window has been created on the platform, so it is shown
  // before the handle is used.
  form->show();
  OpenThroughDialog(WriteFile(QStringLiteral("odd[*]name.SV4"), demo));
  ASSERT_NE(form->windowHandle(), nullptr);
  // Qt treats [*] in a window title as the place for its modified marker. The handle's title is
  // the text after that treatment, so it shows whether the file name survived.
  EXPECT_EQ(form->windowHandle()->title(), "Pomvale - odd[*]name");
}

}  // namespace
}  // namespace pomvale::test
