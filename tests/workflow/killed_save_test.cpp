// Saves killed at random moments: the target is the old file or the new one, and no temporary
// is left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "pattern_bytes.h"
#include "support/temp_folder.h"

extern char** environ;

namespace pomvale {
namespace {

using test::PatternBytes;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;

constexpr std::size_t kOldSize = 3'000'000;
constexpr std::size_t kNewSize = 4'000'000;
constexpr int kKillsPerCase = 12;

struct KillCase {
  const char* name;
  bool named;  // the folder takes no unnamed files, so the save uses a named temporary
  int signal;
  friend void PrintTo(const KillCase& row, std::ostream* out) { *out << row.name; }
};

// The helper's save, started and waited for up to the moment it is about to write.
class RunningSave {
 public:
  RunningSave(const std::string& target, bool named) {
    int channel[2];
    if (::pipe(channel) != 0) {
      ADD_FAILURE() << "cannot make a pipe";
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, channel[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, channel[0]);
    std::vector<std::string> words = {POMVALE_SAVE_HELPER};
    if (named) words.emplace_back("--named");
    words.insert(words.end(), {target, std::to_string(kNewSize), "7"});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, POMVALE_SAVE_HELPER, &actions, nullptr, argv.data(), environ) != 0) {
      pid_ = -1;
      ADD_FAILURE() << "cannot start " << POMVALE_SAVE_HELPER;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(channel[1]);
    char ready = 0;
    if (pid_ > 0 && ::read(channel[0], &ready, 1) != 1) ADD_FAILURE() << "the helper never began";
    ::close(channel[0]);
  }

  // How the helper ended: its exit status, or the signal that ended it plus 128.
  int Wait() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }

  void Kill(int signal) { ::kill(pid_, signal); }

 private:
  pid_t pid_ = -1;
};

class KilledSaveTest : public ::testing::TestWithParam<KillCase> {};

TEST_P(KilledSaveTest, LeavesTheOldFileOrTheNewOneAndNoTemporary) {
  const KillCase& row = GetParam();
  const std::vector<std::uint8_t> old = PatternBytes(kOldSize, 3);
  const std::vector<std::uint8_t> fresh = PatternBytes(kNewSize, 7);

  // One save left to finish tells how long a save takes, so the kills spread over all of it.
  std::chrono::microseconds span{};
  {
    TempFolder folder;
    WriteFileBytes(folder / "park.SV4", old);
    const auto start = std::chrono::steady_clock::now();
    RunningSave save(folder / "park.SV4", row.named);
    ASSERT_EQ(save.Wait(), 0);
    span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start);
    ASSERT_EQ(ReadFileBytes(folder / "park.SV4"), fresh);
  }

  std::mt19937 random(static_cast<unsigned>(row.signal * 2 + (row.named ? 1 : 0)));
  std::uniform_int_distribution<long> delay(0, span.count() + span.count() / 4);
  int killedMidway = 0;
  int killedWhileNaming = 0;
  for (int kill = 0; kill < kKillsPerCase; ++kill) {
    TempFolder folder;
    WriteFileBytes(folder / "park.SV4", old);
    RunningSave save(folder / "park.SV4", row.named);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    save.Kill(row.signal);
    const int ended = save.Wait();
    ASSERT_TRUE(ended == 0 || ended == 128 + row.signal) << "the helper ended with " << ended;

    const std::vector<std::uint8_t> left = ReadFileBytes(folder / "park.SV4");
    EXPECT_TRUE(left == old || left == fresh) << "kill " << kill << ": a mixed file";
    std::vector<std::string> entries = folder.Entries();
    if (row.signal == SIGKILL && entries.size() == 2 && left == old) {
      // SIGKILL cannot be held back, and no call links a file over another, so a kill between
      // naming the finished file and renaming it leaves that complete file beside the old one.
      const std::string& stray = entries[0] == "park.SV4" ? entries[1] : entries[0];
      EXPECT_EQ(ReadFileBytes(folder / stray), fresh) << "kill " << kill << ": " << stray;
      entries = {"park.SV4"};
      ++killedWhileNaming;
    }
    EXPECT_EQ(entries, std::vector<std::string>{"park.SV4"}) << "kill " << kill;
    if (ended != 0) ++killedMidway;
  }
  RecordProperty("killed_before_the_end", killedMidway);
  RecordProperty("killed_while_naming", killedWhileNaming);
}

INSTANTIATE_TEST_SUITE_P(
    Kills, KilledSaveTest,
    ::testing::Values(KillCase{"UnnamedKill", false, SIGKILL},
                      KillCase{"UnnamedTerm", false, SIGTERM}, KillCase{"NamedTerm", true, SIGTERM},
                      KillCase{"NamedInt", true, SIGINT}, KillCase{"NamedHup", true, SIGHUP}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomvale
