// ScriptedWindow: a main window stand-in that records every call and answers from a script.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "workflow/main_window_port.h"

namespace pomvale::test {

class ScriptedWindow : public MainWindowPort {
 public:
  // `progress` is the session's fraction, read at each UpdateProgress. Assigning a new window
  // over an old one forgets all that the old one recorded.
  explicit ScriptedWindow(const float& progress) : progress_(&progress) {}

  // Answers given in order; an unscripted question is answered No, an unscripted dialog cancelled.
  std::deque<bool> answers;
  std::deque<std::optional<std::string>> openDialogPaths;
  std::deque<std::optional<std::string>> saveDialogPaths;

  // Every call, in order, as "Name(arguments)".
  std::vector<std::string> calls;
  // The fraction seen at each UpdateProgress.
  std::vector<float> progressSeen;
  // The text of each Yes/No question and of each message, in order.
  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::string caption;
  std::string statusText;
  std::string openDialogFileName;
  bool saveEnabled = false;
  std::vector<RideListEntry> rideComboBox;
  int rideComboBoxFills = 0;
  // Each edit control's enabling as last set.
  std::map<EditControl, bool> editControlEnabled;
  // The Edit menu as last set. These and ParkChanged are kept out of `calls`, so the call order of
  // the older handlers reads as before.
  bool canUndo = false;
  std::string undoCaption;
  bool canRedo = false;
  std::string redoCaption;
  int parkChanges = 0;
  // Called after each call is recorded, with its record.
  std::function<void(const std::string&)> onCall;

  // The calls with each run of UpdateProgress folded into one.
  std::vector<std::string> FoldedCalls() const;
  // Forgets the calls recorded so far.
  void ClearCalls();

  std::optional<std::string> ExecuteOpenDialog() override;
  void SetOpenDialogFileName(const std::string& path) override;
  std::optional<std::string> ExecuteSaveDialog(const std::string& fileName) override;
  bool AskYesNo(const std::string& text, const std::string& title) override;
  void ShowMessage(const std::string& text) override;
  void SetCaption(const std::string& caption) override;
  void SetStatusText(const std::string& text) override;
  void SetSaveEnabled(bool enabled) override;
  void SetEditControlEnabled(EditControl control, bool enabled) override;
  void FillRideComboBox(const std::vector<RideListEntry>& entries) override;
  void ProcessPendingEvents() override;
  void UpdateProgress() override;
  void SetUndoRedo(bool canUndo, const std::string& undoCaption, bool canRedo,
                   const std::string& redoCaption) override;
  void ParkChanged() override;

 private:
  void Record(std::string call);

  const float* progress_;
};

// The name of an edit control as the call log writes it, e.g. "MakeRoadsBtn".
std::string ControlName(EditControl control);
// "SetEditControlEnabled(<name>,<0|1>)" for every edit control, in the workflow's order.
std::vector<std::string> AllEditControlCalls(bool enabled);

}  // namespace pomvale::test
