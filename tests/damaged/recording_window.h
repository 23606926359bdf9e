// RecordingWindow: a main window stand-in that keeps what the user would see and answers dialogs.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "workflow/main_window_port.h"

namespace pomvale::test {

class RecordingWindow : public MainWindowPort {
 public:
  // Paths the open and save dialogs return, in turn; an empty queue cancels the dialog.
  std::deque<std::string> openDialogPaths;
  std::deque<std::string> saveDialogPaths;
  // Answers to Yes/No questions, in turn; an empty queue answers No.
  std::deque<bool> answers;

  std::vector<std::string> questions;
  std::vector<std::string> messages;
  std::string caption;
  std::string statusText;
  bool saveEnabled = false;
  std::map<EditControl, bool> editControlsEnabled;
  std::vector<RideListEntry> rideComboBox;
  int rideComboBoxFills = 0;

  std::optional<std::string> ExecuteOpenDialog() override { return Next(openDialogPaths); }
  void SetOpenDialogFileName(const std::string&) override {}
  std::optional<std::string> ExecuteSaveDialog(const std::string&) override {
    return Next(saveDialogPaths);
  }
  bool AskYesNo(const std::string& text, const std::string&) override {
    questions.push_back(text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetCaption(const std::string& text) override { caption = text; }
  void SetStatusText(const std::string& text) override { statusText = text; }
  void SetSaveEnabled(bool enabled) override { saveEnabled = enabled; }
  void SetEditControlEnabled(EditControl control, bool enabled) override {
    editControlsEnabled[control] = enabled;
  }
  void FillRideComboBox(const std::vector<RideListEntry>& entries) override {
    rideComboBox = entries;
    ++rideComboBoxFills;
  }
  void ProcessPendingEvents() override {}
  void UpdateProgress() override {}

 private:
  static std::optional<std::string> Next(std::deque<std::string>& paths) {
    if (paths.empty()) return std::nullopt;
    std::string path = paths.front();
    paths.pop_front();
    return path;
  }
};

}  // namespace pomvale::test
