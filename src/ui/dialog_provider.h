// DialogProvider: runs the window's modal dialogs, so that tests can answer them instead.
#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>

class QDialog;
class QFileDialog;

namespace pomvale {

class DialogProvider {
 public:
  virtual ~DialogProvider() = default;

  // Runs the prepared `dialog` modally; the chosen path, or nothing when it is cancelled.
  virtual std::optional<QString> ExecuteFileDialog(QFileDialog& dialog) = 0;
  // Runs the prepared `box` modally; the button that closed it.
  virtual QMessageBox::StandardButton ExecuteMessageBox(QMessageBox& box) = 0;
  // Runs `dialog` modally until it is closed; its result is not used.
  virtual void ExecuteDialog(QDialog& dialog) = 0;
};

// The real thing: each dialog's own modal loop.
class QtDialogProvider : public DialogProvider {
 public:
  std::optional<QString> ExecuteFileDialog(QFileDialog& dialog) override;
  QMessageBox::StandardButton ExecuteMessageBox(QMessageBox& box) override;
  void ExecuteDialog(QDialog& dialog) override;
};

}  // namespace pomvale
