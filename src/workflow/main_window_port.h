// MainWindowPort: what the open, edit and save workflow needs from the main window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "edits/edit_catalogue.h"
#include "park/rides.h"

namespace pomvale {

class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;

  // Shows OpenDialog modally; the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> ExecuteOpenDialog() = 0;
  virtual void SetOpenDialogFileName(const std::string& path) = 0;
  // Shows SaveDialog modally, pre-filled with `fileName`; the chosen path, or nothing.
  virtual std::optional<std::string> ExecuteSaveDialog(const std::string& fileName) = 0;

  // A modal question with Yes and No, No being the default and no icon; true for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  // A plain message box with an OK button, titled with the application's title.
  virtual void ShowMessage(const std::string& text) = 0;

  virtual void SetCaption(const std::string& caption) = 0;
  // Status panel 0.
  virtual void SetStatusText(const std::string& text) = 0;
  // SaveItem and SaveBtn together.
  virtual void SetSaveEnabled(bool enabled) = 0;
  virtual void SetEditControlEnabled(EditControl control, bool enabled) = 0;
  // Refills RideComboBox with the entries' names and selects entry 0 when there is one.
  virtual void FillRideComboBox(const std::vector<RideListEntry>& entries) = 0;

  // Hands every pending window event to its window, once.
  virtual void ProcessPendingEvents() = 0;
  // Repaints the progress panel at once from the session's Progress.
  virtual void UpdateProgress() = 0;

  // The Edit menu's Undo and Redo: whether each can be used and its caption, "Undo <edit>" or
  // "Undo" when there is nothing to undo (and the same for Redo). Called at creation and after
  // every open, edit, undo and redo.
  virtual void SetUndoRedo(bool /*canUndo*/, const std::string& /*undoCaption*/, bool /*canRedo*/,
                           const std::string& /*redoCaption*/) {}
  // The grid has changed (an open, an edit, an undo or a redo): views of the map redraw.
  virtual void ParkChanged() {}
};

}  // namespace pomvale
