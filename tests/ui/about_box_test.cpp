// The About box: its caption, labels, picture and text, and that it keeps what was typed.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "form_fixture.h"
#include "ui/About.h"

namespace pomvale::test {
namespace {

// Checks the About box as an object on its own and then through the main form. Three tests build a
// TAboutBox and look at its fixed properties, its text against kAboutSentences, and its state
// across closing and showing again. The last hands a box to the form and triggers About1, where
// the scripted dialogs record which dialog was asked for.
TEST(AboutBox, NamesTheProgramAndItsVersion) {
  TAboutBox box;
  EXPECT_EQ(box.windowTitle(), " About Pomvale");
  EXPECT_EQ(box.ProductName->text(), "Pomvale");
  EXPECT_EQ(box.Version->text(), "Version 2.00");
  EXPECT_FALSE(box.Copyright->text().isEmpty());
  EXPECT_FALSE(box.Author->text().isEmpty());
  EXPECT_EQ(box.size(), QSize(298, 280));
  // Equal limits mean the user cannot resize the box.
  EXPECT_EQ(box.minimumSize(), box.maximumSize());
  EXPECT_EQ(box.ProgramIcon->pixmap().size(), QSize(136, 112));
  EXPECT_EQ(box.OKButton->text(), "OK");
  EXPECT_TRUE(box.OKButton->isDefault());
  EXPECT_FALSE(box.Memo1->isReadOnly());
}

TEST(AboutBox, TextIsFiveSentencesInOneParagraph) {
  TAboutBox box;
  const QString text = box.Memo1->toPlainText();
  QString joined;
  for (const char* sentence : kAboutSentences) {
    const QString part = QString::fromUtf8(sentence);
    // Exactly two blanks must end each sentence: the second test rules out three, which the first
    // alone would let through.
    EXPECT_TRUE(part.endsWith("  ") && !part.endsWith("   ")) << sentence;
    joined += part;
  }
  EXPECT_EQ(text, joined);
  EXPECT_FALSE(text.contains('\n'));
  EXPECT_TRUE(text.contains(
      "This program allows the user to make some changes to the scenery elements in a saved "
      "game.  This program can be used with games saved from the original Quillstone or the "
      "expansion pack.  "));
  EXPECT_TRUE(QString::fromUtf8(kAboutSentences[0]).contains("Quillstone"));
}

TEST(AboutBox, KeepsTypedTextAndIsOnlyHiddenWhenClosed) {
  TAboutBox box;
  box.show();
  EXPECT_EQ(box.focusWidget(), box.OKButton);
  // Typed keys go in at the cursor, so it must stand at the end for the endsWith check to hold.
  box.Memo1->moveCursor(QTextCursor::End);
  QTest::keyClicks(box.Memo1, QStringLiteral("Noted."));
  const QString typed = box.Memo1->toPlainText();
  ASSERT_TRUE(typed.endsWith("Noted."));
  box.OKButton->click();
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.result(), QDialog::Accepted);
  box.show();
  EXPECT_EQ(box.Memo1->toPlainText(), typed);
  box.close();
  EXPECT_FALSE(box.isVisible());
  // This box lives on the stack, so Qt must not delete it on closing.
  EXPECT_FALSE(box.testAttribute(Qt::WA_DeleteOnClose));
}

TEST_F(MainFormTest, AboutItemShowsTheAboutBox) {
  TAboutBox box;
  form->SetAboutBox(box);
  form->About1->trigger();
  EXPECT_EQ(dialogs.dialogs, std::vector<QString>{"AboutBox"});
}

}  // namespace
}  // namespace pomvale::test
