// The dialog provider that shows real dialogs.
#include "ui/dialog_provider.h"

#include <QDialog>
#include <QFileDialog>
#include <QStringList>

namespace pomvale {

// Runs each prepared dialog's own modal loop and blocks until it is closed; a cancelled dialog and
// an accepted one without a file both come back as nothing, so callers test one case.
std::optional<QString> QtDialogProvider::ExecuteFileDialog(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.front();
}

QMessageBox::StandardButton QtDialogProvider::ExecuteMessageBox(QMessageBox& box) {
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

void QtDialogProvider::ExecuteDialog(QDialog& dialog) {
  dialog.exec();
}

}  // namespace pomvale
