// Closing the window: the question comes only with unsaved edits, whichever way it is closed.
#include <gtest/gtest.h>

#include <QAction>
#include <QToolButton>
#include <functional>

#include "form_fixture.h"

namespace pomvale::test {
namespace {

// Checks when closing the form asks about unsaved edits, and what each answer does. A CloseCase
// names a starting state, the scripted answer and whether the window should go. Reach works
// through the states in the order declared here, stopping at the wanted one, and the test then
// closes the form in three ways.
enum class Start { kNothingLoaded, kLoaded, kEdited, kEditedThenSaved };

struct CloseCase {
  Start start;
  std::optional<QMessageBox::StandardButton> answer;  // nothing: no question may come
  bool closes;
};

class CloseQueryTest : public MainFormTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void Reach(Start start) {
    if (start == Start::kNothingLoaded) return;
    OpenThroughDialog(DemoParkFile());
    if (start == Start::kLoaded) return;
    form->EditFenceBtn->click();
    if (start == Start::kEdited) return;
    // The answer has to be scripted before the save, which asks for the file name during the call.
    dialogs.AnswerFileDialog(folder.filePath(QStringLiteral("saved.SV4")));
    form->SaveItemClick();
  }
};

TEST_P(CloseQueryTest, AsksOnlyWithUnsavedEdits) {
  const CloseCase& c = GetParam();
  Reach(c.start);
  // A message raised while reaching the state must be caught here, because the loop clears the
  // list.
  ASSERT_TRUE(dialogs.messageBoxes.empty());
  // By the menu, by the tool button and by the title bar, each time from a shown window.
  const std::function<void()> ways[] = {[&] { form->ExitItem->trigger(); },
                                        [&] { form->ExitBtn->click(); }, [&] { form->close(); }};
  for (const auto& close : ways) {
    // An earlier way may have hidden the window, so each one starts by showing it again.
    form->show();
    dialogs.messageBoxes.clear();
    if (c.answer) dialogs.AnswerMessageBox(*c.answer);
    close();
    EXPECT_EQ(form->isVisible(), !c.closes);
    if (!c.answer) {
      EXPECT_TRUE(dialogs.messageBoxes.empty());
      continue;
    }
    // One question per attempt: a second one would mean that closing asked twice.
    ASSERT_EQ(dialogs.messageBoxes.size(), 1u);
    const ShownMessageBox& question = dialogs.messageBoxes[0];
    EXPECT_EQ(question.text, "There are unsaved edits. Do you want to abandon them?");
    EXPECT_EQ(question.title, "Message Box");
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.defaultButton, QMessageBox::No);
    EXPECT_EQ(question.icon, QMessageBox::NoIcon);
  }
}

INSTANTIATE_TEST_SUITE_P(States, CloseQueryTest,
                         ::testing::Values(CloseCase{Start::kNothingLoaded, std::nullopt, true},
                                           CloseCase{Start::kLoaded, std::nullopt, true},
                                           CloseCase{Start::kEdited, QMessageBox::No, false},
                                           CloseCase{Start::kEdited, QMessageBox::Yes, true},
                                           CloseCase{Start::kEditedThenSaved, std::nullopt, true}));

}  // namespace
}  // namespace pomvale::test
