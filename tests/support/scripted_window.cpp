// ScriptedWindow: records calls and pops scripted answers.
#include "support/scripted_window.h"

namespace pomvale::test {

namespace {

// Stands in for the main window: its handlers keep their latest arguments where a field exists,
// write a line to calls through Record, and take results from queues the test has filled. Pop
// serves the two file dialogs; an empty queue and a scripted empty entry both come back as no
// path, which reads as a cancelled dialog. SetUndoRedo and ParkChanged bypass Record, so onCall
// does not run for them.
template <class T>
std::optional<T> Pop(std::deque<std::optional<T>>& script) {
  if (script.empty()) return std::nullopt;
  std::optional<T> next = std::move(script.front());
  script.pop_front();
  return next;
}

}  // namespace

std::string ControlName(EditControl control) {
  switch (control) {
    case EditControl::kMakeRoadsBtn:
      return "MakeRoadsBtn";
    case EditControl::kMakeHouse2Btn:
      return "MakeHouse2Btn";
    case EditControl::kMakeHouse1Btn:
      return "MakeHouse1Btn";
    case EditControl::kRepairVandalismBtn:
      return "RepairVandalismBtn";
    case EditControl::kEditFenceBtn:
      return "EditFenceBtn";
    case EditControl::kWaterButton:
      return "WaterButton";
    case EditControl::kUndergroundRideBtn:
      return "UndergroundRideBtn";
  }
  return "?";
}

std::vector<std::string> AllEditControlCalls(bool enabled) {
  std::vector<std::string> calls;
  // The text must match what SetEditControlEnabled records character for character, since the two
  // are built separately.
  for (EditControl control : kAllEditControls) {
    calls.push_back("SetEditControlEnabled(" + ControlName(control) + "," + (enabled ? "1" : "0") +
                    ")");
  }
  return calls;
}

std::vector<std::string> ScriptedWindow::FoldedCalls() const {
  std::vector<std::string> folded;
  for (const std::string& call : calls) {
    // Only neighbours fold: three updates, a message and one more update leave update, message,
    // update.
    if (call == "UpdateProgress()" && !folded.empty() && folded.back() == call) continue;
    folded.push_back(call);
  }
  return folded;
}

void ScriptedWindow::ClearCalls() {
  // Questions, messages, remaining scripted answers and rideComboBoxFills are kept.
  calls.clear();
  progressSeen.clear();
}

std::optional<std::string> ScriptedWindow::ExecuteOpenDialog() {
  // Recorded before the queue is read, so an answer that onCall adds at this moment is still used.
  Record("ExecuteOpenDialog()");
  return Pop(openDialogPaths);
}

void ScriptedWindow::SetOpenDialogFileName(const std::string& path) {
  openDialogFileName = path;
  Record("SetOpenDialogFileName(" + path + ")");
}

std::optional<std::string> ScriptedWindow::ExecuteSaveDialog(const std::string& fileName) {
  Record("ExecuteSaveDialog(" + fileName + ")");
  return Pop(saveDialogPaths);
}

bool ScriptedWindow::AskYesNo(const std::string& text, const std::string& title) {
  questions.push_back(text);
  Record("AskYesNo(" + text + "|" + title + ")");
  if (answers.empty()) return false;
  const bool answer = answers.front();
  answers.pop_front();
  return answer;
}

void ScriptedWindow::ShowMessage(const std::string& text) {
  messages.push_back(text);
  Record("ShowMessage(" + text + ")");
}

void ScriptedWindow::SetCaption(const std::string& text) {
  // Set before recording, so onCall already sees the new caption.
  caption = text;
  Record("SetCaption(" + text + ")");
}

void ScriptedWindow::SetStatusText(const std::string& text) {
  statusText = text;
  Record("SetStatusText(" + text + ")");
}

void ScriptedWindow::SetSaveEnabled(bool enabled) {
  saveEnabled = enabled;
  Record(std::string("SetSaveEnabled(") + (enabled ? "1" : "0") + ")");
}

void ScriptedWindow::SetEditControlEnabled(EditControl control, bool enabled) {
  editControlEnabled[control] = enabled;
  Record("SetEditControlEnabled(" + ControlName(control) + "," + (enabled ? "1" : "0") + ")");
}

void ScriptedWindow::FillRideComboBox(const std::vector<RideListEntry>& entries) {
  rideComboBox = entries;
  ++rideComboBoxFills;
  // The log holds just the count; the entries themselves are in rideComboBox.
  Record("FillRideComboBox(" + std::to_string(entries.size()) + ")");
}

void ScriptedWindow::ProcessPendingEvents() {
  Record("ProcessPendingEvents()");
}

void ScriptedWindow::UpdateProgress() {
  // Reads through the pointer given at construction, so the float must outlive this window.
  progressSeen.push_back(*progress_);
  Record("UpdateProgress()");
}

void ScriptedWindow::SetUndoRedo(bool undo, const std::string& undoText, bool redo,
                                 const std::string& redoText) {
  canUndo = undo;
  undoCaption = undoText;
  canRedo = redo;
  redoCaption = redoText;
}

void ScriptedWindow::ParkChanged() {
  ++parkChanges;
}

void ScriptedWindow::Record(std::string call) {
  calls.push_back(std::move(call));
  // The hook receives a reference into calls, which stops being valid if the hook clears the log
  // or triggers another recorded call that makes the vector reallocate.
  if (onCall) onCall(calls.back());
}

}  // namespace pomvale::test
