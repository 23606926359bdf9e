// The scripted dialog answers.
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>

namespace pomvale::test {

std::optional<QString> ScriptedDialogs::ExecuteFileDialog(QFileDialog& dialog) {
  fileDialogs.push_back(ShownFileDialog{
      dialog.objectName(), dialog.acceptMode(), dialog.nameFilters(), dialog.selectedNameFilter(),
      dialog.directory().absolutePath(), dialog.selectedFiles(),
      !dialog.testOption(QFileDialog::DontConfirmOverwrite), dialog.defaultSuffix()});
  if (fileAnswers_.empty()) {
    ADD_FAILURE() << "file dialog " << dialog.objectName().toStdString() << " had no answer";
    return std::nullopt;
  }
  // Taken apart rather than copied whole: gcc's optimiser warns wrongly about copying an
  // optional QString out of the queue.
  const bool cancelled = !fileAnswers_.front().has_value();
  const QString path = fileAnswers_.front().value_or(QString());
  fileAnswers_.pop_front();
  if (cancelled) return std::nullopt;
  return path;
}

QMessageBox::StandardButton ScriptedDialogs::ExecuteMessageBox(QMessageBox& box) {
  QPushButton* defaultButton = box.defaultButton();
  messageBoxes.push_back(ShownMessageBox{
      box.windowTitle(), box.text(), box.standardButtons(),
      defaultButton != nullptr ? box.standardButton(defaultButton) : QMessageBox::NoButton,
      box.icon()});
  if (boxAnswers_.empty()) return messageBoxes.back().defaultButton;
  const QMessageBox::StandardButton answer = boxAnswers_.front();
  boxAnswers_.pop_front();
  return answer;
}

void ScriptedDialogs::ExecuteDialog(QDialog& dialog) {
  dialogs.push_back(dialog.objectName());
}

}  // namespace pomvale::test
