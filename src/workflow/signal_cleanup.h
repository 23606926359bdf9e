// Removal of a named temporary file when SIGINT, SIGTERM or SIGHUP ends the process mid-save.
#pragma once

#include <signal.h>

#include <string>

namespace pomvale {

// Holds SIGINT, SIGTERM and SIGHUP back from this thread while it lives, so that a step that
// creates, arms, renames or disarms a temporary is never cut in half; they arrive afterwards.
class SignalBlock {
 public:
  SignalBlock();
  ~SignalBlock();
  SignalBlock(const SignalBlock&) = delete;
  SignalBlock& operator=(const SignalBlock&) = delete;

 private:
  sigset_t previous_;
};

// While armed, one of the three signals first unlinks `path` and then ends the process with the
// signal's default action. A signal that was ignored or had a handler of its own when Arm was
// called is left to it. One save at a time can be armed in the process; Arm returns false (and
// arms nothing) while another is.
class SignalCleanup {
 public:
  SignalCleanup() = default;
  ~SignalCleanup() { Disarm(); }
  SignalCleanup(const SignalCleanup&) = delete;
  SignalCleanup& operator=(const SignalCleanup&) = delete;

  bool Arm(const std::string& path);
  // Puts the signals' previous actions back; harmless when not armed.
  void Disarm();

 private:
  bool armed_ = false;
};

}  // namespace pomvale
