// HeadlessWindow: a main window without a screen that answers the save dialog with a set path.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "require.h"
#include "workflow/main_window_port.h"

namespace pomvale::fuzzing {

// Lets code that expects a main window run without user input. It says yes to every question,
// picks no file to open, and names saveTarget when asked where to save. Shown messages collect in
// order in messages, so a caller can tell afterwards whether something was reported.
class HeadlessWindow : public MainWindowPort {
 public:
  explicit HeadlessWindow(const float& progress) : progress_(progress) {}

  std::optional<std::string> ExecuteOpenDialog() override { return std::nullopt; }
  void SetOpenDialogFileName(const std::string&) override {}
  // The optional holds a value even when saveTarget is empty, so this never acts as a cancelled
  // dialog.
  std::optional<std::string> ExecuteSaveDialog(const std::string&) override { return saveTarget; }
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetCaption(const std::string&) override {}
  void SetStatusText(const std::string&) override {}
  void SetSaveEnabled(bool) override {}
  void SetEditControlEnabled(EditControl, bool) override {}
  void FillRideComboBox(const std::vector<RideListEntry>&) override {}
  void ProcessPendingEvents() override {}
  void UpdateProgress() override { POMVALE_REQUIRE(progress_ >= 0.0f && progress_ <= 1.0f); }

  std::string saveTarget;
  std::vector<std::string> messages;

 private:
  // A reference, so the float must outlive the window and UpdateProgress sees its current value.
  const float& progress_;
};

}  // namespace pomvale::fuzzing
