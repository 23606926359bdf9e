// Files in the window: where the open dialog starts, dropped files, recent files, and what the
// window remembers for the next run.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <vector>

#include "form_fixture.h"
#include "support/demo_park.h"

namespace pomvale::test {
namespace {

// Checks how files reach the form (open dialog, drop, recent list) and what the form carries over
// to its next run. The fixture writes demo parks into the scratch folder, reads the recent menu's
// captions and plays a drop as a pair of events. Most tests use scripted dialogs, which record the
// folder and selection each dialog was opened with, so a cancelled open serves to see where it
// would start. Tests of a next run destroy the form and build another, which shows what was
// stored.
class FilesTest : public MainFormTest {
 protected:
  // The demo park saved as `name` in the scratch folder's `subfolder`.
  QString DemoParkIn(const QString& subfolder, const QString& name) {
    // Static, so the save is built once and shared by every later call.
    static const std::vector<std::uint8_t> demo = DemoParkSave();
    // mkpath also succeeds for a folder that already exists, so several parks can go into one
    // subfolder.
    EXPECT_TRUE(QDir(folder.path()).mkpath(subfolder));
    return WriteFile(subfolder + u'/' + name, demo);
  }

  QStringList RecentNames() const {
    QStringList names;
    for (const QAction* item : form->RecentMenu->actions()) names << item->text();
    return names;
  }

  // Drops `urls` on the window as a file manager would; whether the window took them.
  bool Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    // As in a real drag, the window sees the enter event first, and a refusal there ends it
    // without a drop. The data lives in this function because both events only point to it.
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &drop);
    // Lets events posted during the drop run before the test looks at the window.
    QCoreApplication::processEvents();
    return drop.isAccepted();
  }
};

TEST_F(FilesTest, OpenDialogStartsInTheFolderOfTheLastFileOpenedOrSaved) {
  const QString opened = DemoParkIn(QStringLiteral("opened"), QStringLiteral("First.SV4"));
  OpenThroughDialog(opened);
  // No file name stands for a cancelled dialog: the call changes no park but still records the
  // folder and selection offered.
  dialogs.AnswerFileDialog(std::nullopt);
  form->OpenItemClick();
  EXPECT_EQ(dialogs.fileDialogs.back().directory, QFileInfo(opened).absolutePath());
  EXPECT_EQ(dialogs.fileDialogs.back().selectedFiles, QStringList{opened});

  // Saving into a folder other than the opened file's is what shows that a save moves the starting
  // folder too.
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("saved")));
  const QString saved = folder.filePath(QStringLiteral("saved/Second.SV4"));
  dialogs.AnswerFileDialog(saved);
  form->SaveItemClick();
  dialogs.AnswerFileDialog(std::nullopt);
  form->OpenItemClick();
  EXPECT_EQ(dialogs.fileDialogs.back().directory, QFileInfo(saved).absolutePath());
}

TEST_F(FilesTest, RefusedFileMovesNeitherTheDialogNorTheRecentFiles) {
  const QString good = DemoParkIn(QStringLiteral("good"), QStringLiteral("Good.SV4"));
  OpenThroughDialog(good);
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("bad")));
  // Forty zero bytes are refused as a save. The file lies in another folder than the good one, so
  // a dialog that followed the failed open would be noticed.
  OpenThroughDialog(WriteFile(QStringLiteral("bad/Bad.SV4"), std::vector<std::uint8_t>(40)));
  ASSERT_EQ(dialogs.messageBoxes.size(), 1u) << "the damaged file is refused";
  EXPECT_EQ(RecentNames(), QStringList{"&1 Good.SV4"});
  dialogs.AnswerFileDialog(std::nullopt);
  form->OpenItemClick();
  EXPECT_EQ(dialogs.fileDialogs.back().directory, QFileInfo(good).absolutePath());
}

// The dialog as the user sees it: the last file's folder, and its name selected, so that typing
// replaces it.
TEST_F(FilesTest, RealOpenDialogShowsTheLastFolderWithTheNameSelected) {
  const QString park = DemoParkIn(QStringLiteral("parks"), QStringLiteral("Demo Park.SV4"));
  // Built without scripted dialogs, so this form shows a real one.
  TMainForm window;
  // The checks look for Qt's own dialog widget and its name field, which a native dialog would not
  // offer.
  window.OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
  window.OpenFile(park);
  QString directory;
  QString selectedName;
  // OpenItemClick does not return while the dialog is up, so the look inside is scheduled
  // beforehand and runs from the dialog's event loop. Rejecting the dialog lets the call return.
  QTimer::singleShot(300, &window, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    directory = dialog->directory().absolutePath();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name != nullptr) selectedName = name->selectedText();
    dialog->reject();
  });
  window.OpenItemClick();
  EXPECT_EQ(directory, QFileInfo(park).absolutePath());
  EXPECT_EQ(selectedName, "Demo Park.SV4");
}

TEST_F(FilesTest, DroppedSaveOpensThroughTheSameQuestion) {
  const QString first = DemoParkIn(QStringLiteral("a"), QStringLiteral("First.SV4"));
  const QString second = DemoParkIn(QStringLiteral("b"), QStringLiteral("Second.SV4"));
  ASSERT_TRUE(Drop({QUrl::fromLocalFile(first)}));
  EXPECT_EQ(form->windowTitle(), "Pomvale - First");
  EXPECT_TRUE(dialogs.messageBoxes.empty()) << "nothing to lose, so nothing asked";

  form->MakeRoadsBtn->click();
  dialogs.AnswerMessageBox(QMessageBox::No);
  // The drop counts as accepted even though the answer is No: taking the file and opening it are
  // separate, and only the title shows which park is loaded.
  ASSERT_TRUE(Drop({QUrl::fromLocalFile(second)}));
  ASSERT_EQ(dialogs.messageBoxes.size(), 1u);
  EXPECT_EQ(dialogs.messageBoxes[0].text, QString::fromLatin1(kOpenQuestion));
  EXPECT_EQ(form->windowTitle(), "Pomvale - First") << "No keeps the edited park";
  EXPECT_EQ(form->session().EditState, kUnsavedEdits);

  dialogs.AnswerMessageBox(QMessageBox::Yes);
  ASSERT_TRUE(Drop({QUrl::fromLocalFile(second)}));
  EXPECT_EQ(form->windowTitle(), "Pomvale - Second");
  EXPECT_EQ(form->session().EditState, kNoUnsavedEdits);
  EXPECT_TRUE(dialogs.fileDialogs.empty()) << "a drop needs no dialog";
}

TEST_F(FilesTest, DropOfAnythingButOneLocalFileIsRefused) {
  const QString park = DemoParkIn(QStringLiteral("a"), QStringLiteral("Park.SV4"));
  EXPECT_FALSE(Drop({QUrl::fromLocalFile(park), QUrl::fromLocalFile(park)}));
  EXPECT_FALSE(Drop({QUrl(QStringLiteral("https://example.org/Park.SV4"))}));
  EXPECT_FALSE(Drop({}));
  // No refused drop may have started to open a file.
  EXPECT_EQ(form->session().EditState, kNoFileLoaded);
}

TEST_F(FilesTest, RecentFilesKeepTheLastEightNewestFirstAndOpenAgain) {
  EXPECT_FALSE(form->RecentMenu->isEnabled()) << "nothing opened yet";
  std::vector<QString> parks;
  for (int i = 1; i <= 9; ++i) {
    parks.push_back(DemoParkIn(QStringLiteral("p"), QStringLiteral("Park %1.SV4").arg(i)));
    OpenThroughDialog(parks.back());
  }
  // After nine opens the list runs from Park 9 down to Park 2, Park 1 having fallen out as the
  // ninth. parks[4] is Park 5, since the vector counts from 0; opening it again moves it to the
  // front instead of listing it twice.
  OpenThroughDialog(parks[4]);
  EXPECT_EQ(RecentNames(),
            (QStringList{"&1 Park 5.SV4", "&2 Park 9.SV4", "&3 Park 8.SV4", "&4 Park 7.SV4",
                         "&5 Park 6.SV4", "&6 Park 4.SV4", "&7 Park 3.SV4", "&8 Park 2.SV4"}));
  // Position 3 counts from 0, so this is the fourth entry, Park 7.
  form->RecentMenu->actions().at(3)->trigger();
  EXPECT_EQ(form->windowTitle(), "Pomvale - Park 7");
  EXPECT_EQ(RecentNames().front(), "&1 Park 7.SV4");

  const QString savedAs = folder.filePath(QStringLiteral("p/Saved & Kept.SV4"));
  dialogs.AnswerFileDialog(savedAs);
  form->SaveItemClick();
  EXPECT_EQ(RecentNames().front(), "&1 Saved && Kept.SV4") << "shown with its ampersand";
}

TEST_F(FilesTest, RecentFileAsksBeforeUnsavedEditsAreLost) {
  const QString first = DemoParkIn(QStringLiteral("a"), QStringLiteral("First.SV4"));
  const QString second = DemoParkIn(QStringLiteral("a"), QStringLiteral("Second.SV4"));
  OpenThroughDialog(first);
  OpenThroughDialog(second);
  form->MakeRoadsBtn->click();
  dialogs.AnswerMessageBox(QMessageBox::No);
  // Second was opened last and stands first, so position 1 is First.
  form->RecentMenu->actions().at(1)->trigger();
  EXPECT_EQ(dialogs.messageBoxes.size(), 1u);
  EXPECT_EQ(form->windowTitle(), "Pomvale - Second");
}

TEST_F(FilesTest, NextRunRemembersTheRecentFilesAndTheLastFolder) {
  const QString park = DemoParkIn(QStringLiteral("kept"), QStringLiteral("Kept.SV4"));
  OpenThroughDialog(park);
  // Ends the first run, so the next form can know the file only from what was stored.
  form.reset();
  // Declared before the form that is given its address, so it is destroyed after that form.
  ScriptedDialogs nextDialogs;
  TMainForm next(&nextDialogs);
  ASSERT_EQ(next.RecentMenu->actions().size(), 1);
  EXPECT_EQ(next.RecentMenu->actions().front()->text(), "&1 Kept.SV4");
  nextDialogs.AnswerFileDialog(std::nullopt);
  next.OpenItemClick();
  EXPECT_EQ(nextDialogs.fileDialogs.back().directory, QFileInfo(park).absolutePath());
}

TEST_F(FilesTest, KeepBackupsItemDecidesWhetherAReplacedSaveIsKept) {
  const QString park = DemoParkIn(QStringLiteral("b"), QStringLiteral("Park.SV4"));
  const QString backup = park + QStringLiteral(".bak");
  ASSERT_TRUE(form->KeepBackupsItem->isCheckable());
  EXPECT_TRUE(form->KeepBackupsItem->isChecked()) << "on until turned off";
  OpenThroughDialog(park);
  form->MakeRoadsBtn->click();
  // Saves over the opened file, because only a replaced file leaves something to back up.
  dialogs.AnswerFileDialog(park);
  form->SaveItemClick();
  EXPECT_TRUE(QFileInfo::exists(backup));

  // The first backup has to go, or the check after the second save would find it.
  ASSERT_TRUE(QFile::remove(backup));
  form->KeepBackupsItem->trigger();
  EXPECT_FALSE(form->session().keepBackups);
  // MakeRoadsBtn is disabled after its one use, so the second change comes from another button.
  form->MakeHouse1Btn->click();
  dialogs.AnswerFileDialog(park);
  form->SaveItemClick();
  EXPECT_TRUE(dialogs.messageBoxes.empty());
  EXPECT_FALSE(QFileInfo::exists(backup)) << "turned off, the replaced save is not kept";

  form.reset();
  ScriptedDialogs nextDialogs;
  TMainForm next(&nextDialogs);
  EXPECT_FALSE(next.KeepBackupsItem->isChecked()) << "the choice is remembered";
  EXPECT_FALSE(next.session().keepBackups);
}

}  // namespace
}  // namespace pomvale::test
