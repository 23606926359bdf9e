// The page's stand-in for the window's dialogs and controls.
#include "web/page_window.h"

#include <utility>

namespace pomvale::web {

std::string PageWindow::TakeMessage() {
  // Only the latest text is here, since ShowMessage overwrites; a second take yields an empty
  // string.
  return std::exchange(message_, std::string());
}

std::optional<std::string> PageWindow::ExecuteSaveDialog(const std::string&) {
  // A chosen name answers one dialog; without another ChooseSaveName the next counts as cancelled.
  return std::exchange(saveName_, std::nullopt);
}

void PageWindow::SetEditControlEnabled(EditControl control, bool enabled) {
  // The enum value is the index, so it must stay below the size of kAllEditControls.
  editEnabled_[static_cast<std::size_t>(control)] = enabled;
}

bool PageWindow::EditControlEnabled(EditControl control) const {
  return editEnabled_[static_cast<std::size_t>(control)];
}

void PageWindow::SetUndoRedo(bool canUndoNow, const std::string& undoText, bool canRedoNow,
                             const std::string& redoText) {
  canUndo = canUndoNow;
  undoCaption = undoText;
  canRedo = canRedoNow;
  redoCaption = redoText;
}

}  // namespace pomvale::web
