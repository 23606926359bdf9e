// PageWindow: the workflow's view of the page, kept as plain state that the page reads back.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "edits/edit_catalogue.h"
#include "park/rides.h"
#include "workflow/main_window_port.h"

namespace pomvale::web {

// The page runs the same handlers as the window. It has no modal dialogs: it asks its questions
// and picks its file names itself before it calls a handler, so the dialogs here only hand back
// what the page chose, and the state the handlers set is read after each call.
class PageWindow : public MainWindowPort {
 public:
  // The name that the next save dialog answers with, or nothing to cancel it.
  void ChooseSaveName(std::optional<std::string> name) { saveName_ = std::move(name); }
  // The message shown since the last call, and forgets it.
  std::string TakeMessage();

  std::optional<std::string> ExecuteOpenDialog() override { return std::nullopt; }
  void SetOpenDialogFileName(const std::string&) override {}
  std::optional<std::string> ExecuteSaveDialog(const std::string& fileName) override;
  // The page asks before it calls a handler that could lose edits; anything asked here is
  // answered No, so that nothing is ever thrown away unasked.
  bool AskYesNo(const std::string&, const std::string&) override { return false; }
  void ShowMessage(const std::string& text) override { message_ = text; }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetStatusText(const std::string& text) override { status = text; }
  void SetSaveEnabled(bool enabled) override { saveEnabled = enabled; }
  void SetEditControlEnabled(EditControl control, bool enabled) override;
  void FillRideComboBox(const std::vector<RideListEntry>&) override {}
  void ProcessPendingEvents() override {}
  void UpdateProgress() override {}
  void SetUndoRedo(bool canUndoNow, const std::string& undoText, bool canRedoNow,
                   const std::string& redoText) override;

  bool EditControlEnabled(EditControl control) const;

  std::string caption;
  std::string status;
  bool saveEnabled = false;
  bool canUndo = false;
  std::string undoCaption;
  bool canRedo = false;
  std::string redoCaption;

 private:
  std::optional<std::string> saveName_;
  std::string message_;
  std::array<bool, std::size(kAllEditControls)> editEnabled_{};
};

}  // namespace pomvale::web
