// ScriptedDialogs: answers the window's dialogs from a script and records what each showed.
#pragma once

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "ui/dialog_provider.h"

namespace pomvale::test {

// A file dialog as it stood when it was run.
struct ShownFileDialog {
  QString name;
  QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
  QStringList nameFilters;
  QString selectedNameFilter;
  QString directory;
  QStringList selectedFiles;
  bool confirmsOverwrite = false;
  QString defaultSuffix;
};

// A message box as it stood when it was run.
struct ShownMessageBox {
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

class ScriptedDialogs : public DialogProvider {
 public:
  // The next file dialog returns `path`; nothing means it is cancelled.
  void AnswerFileDialog(std::optional<QString> path) { fileAnswers_.push_back(std::move(path)); }
  // The next question is answered with `button`. Unscripted boxes get their default button.
  void AnswerMessageBox(QMessageBox::StandardButton button) { boxAnswers_.push_back(button); }

  std::optional<QString> ExecuteFileDialog(QFileDialog& dialog) override;
  QMessageBox::StandardButton ExecuteMessageBox(QMessageBox& box) override;
  void ExecuteDialog(QDialog& dialog) override;

  std::vector<ShownFileDialog> fileDialogs;
  std::vector<ShownMessageBox> messageBoxes;
  std::vector<QString> dialogs;

 private:
  std::deque<std::optional<QString>> fileAnswers_;
  std::deque<QMessageBox::StandardButton> boxAnswers_;
};

}  // namespace pomvale::test
