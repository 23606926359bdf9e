// SignalCleanup and SignalBlock: a handler that unlinks one pre-formatted path, then re-raises.
#include "workflow/signal_cleanup.h"

#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstring>

namespace pomvale {

namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::size_t kSignalCount = std::size(kCleanedSignals);

// A signal handler can reach nothing but static storage, so the armed path lives here: the only
// process-wide state of the file layer, taken by one save at a time.
std::atomic_flag slotTaken = ATOMIC_FLAG_INIT;
volatile sig_atomic_t pathArmed = 0;
char armedPath[PATH_MAX];
struct sigaction previousActions[kSignalCount];
bool handlerInstalled[kSignalCount];

sigset_t CleanedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kCleanedSignals) sigaddset(&set, signal);
  return set;
}

// Only async-signal-safe calls: unlink, signal and raise. The re-raised signal stays pending
// until the handler returns and then ends the process as if no handler had been there.
extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (pathArmed != 0) ::unlink(armedPath);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

SignalBlock::SignalBlock() {
  const sigset_t blocked = CleanedSignals();
  ::pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
}

SignalBlock::~SignalBlock() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

bool SignalCleanup::Arm(const std::string& path) {
  if (armed_ || path.size() >= sizeof(armedPath)) return false;
  if (slotTaken.test_and_set()) return false;
  std::memcpy(armedPath, path.c_str(), path.size() + 1);
  pathArmed = 1;

  struct sigaction cleanup {};
  cleanup.sa_handler = RemoveTemporaryAndEnd;
  cleanup.sa_mask = CleanedSignals();
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    handlerInstalled[i] = false;
    if (::sigaction(kCleanedSignals[i], nullptr, &previousActions[i]) != 0) continue;
    // An ignored signal cannot end the save, and a handler of the program's own decides itself.
    if ((previousActions[i].sa_flags & SA_SIGINFO) != 0 ||
        previousActions[i].sa_handler != SIG_DFL) {
      continue;
    }
    handlerInstalled[i] = ::sigaction(kCleanedSignals[i], &cleanup, nullptr) == 0;
  }
  armed_ = true;
  return true;
}

void SignalCleanup::Disarm() {
  if (!armed_) return;
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (handlerInstalled[i]) ::sigaction(kCleanedSignals[i], &previousActions[i], nullptr);
    handlerInstalled[i] = false;
  }
  pathArmed = 0;
  slotTaken.clear();
  armed_ = false;
}

}  // namespace pomvale
