// The file layer: whole-file reads, and replacement that never leaves a half-written target.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "failing_file_system.h"
#include "temp_folder.h"
#include "workflow/posix_file_system.h"

namespace pomvale {
namespace {

using testing::FailingFileSystem;
using testing::ModeOf;
using testing::ReadFileBytes;
using testing::TempFolder;
using testing::WriteFileBytes;
using Step = FailingFileSystem::Step;

std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 31);
  return bytes;
}

unsigned CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

TEST(ReadWholeFileTest, ReadsRegularFilesOnly) {
  TempFolder folder;
  const std::vector<std::uint8_t> content = Pattern(200'000, 3);
  WriteFileBytes(folder / "park.SV4", content);
  WriteFileBytes(folder / "empty", {});
  std::filesystem::create_directory(folder / "sub");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

  PosixFileSystem files;
  std::vector<std::uint8_t> bytes{9};
  ASSERT_TRUE(files.ReadWholeFile(folder / "park.SV4", bytes));
  EXPECT_EQ(bytes, content);
  ASSERT_TRUE(files.ReadWholeFile(folder / "empty", bytes));
  EXPECT_TRUE(bytes.empty());

  for (const char* refused : {"missing", "sub", "pipe"}) {
    bytes = {7};
    EXPECT_FALSE(files.ReadWholeFile(folder / refused, bytes)) << refused;
    EXPECT_EQ(bytes, std::vector<std::uint8_t>{7}) << refused;
  }
}

TEST(ReplaceFileTest, NewFileGetsTheUsualModeAndExistingFileKeepsItsMode) {
  TempFolder folder;
  PosixFileSystem files;
  const std::vector<std::uint8_t> content = Pattern(70'000, 1);

  ASSERT_TRUE(files.ReplaceFile(folder / "new.SV4", content));
  EXPECT_EQ(ReadFileBytes(folder / "new.SV4"), content);
  EXPECT_EQ(ModeOf(folder / "new.SV4"), 0666u & ~CurrentUmask());

  WriteFileBytes(folder / "old.SV4", Pattern(10, 2));
  ASSERT_EQ(::chmod((folder / "old.SV4").c_str(), 0640), 0);
  ASSERT_TRUE(files.ReplaceFile(folder / "old.SV4", content));
  EXPECT_EQ(ReadFileBytes(folder / "old.SV4"), content);
  EXPECT_EQ(ModeOf(folder / "old.SV4"), 0640u);

  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"new.SV4", "old.SV4"}));
}

TEST(ReplaceFileTest, SavingThroughALinkReplacesTheFileItNames) {
  TempFolder folder;
  WriteFileBytes(folder / "real.SV4", Pattern(10, 2));
  std::filesystem::create_symlink(folder / "real.SV4", folder / "link.SV4");
  const std::vector<std::uint8_t> content = Pattern(500, 4);

  ASSERT_TRUE(PosixFileSystem().ReplaceFile(folder / "link.SV4", content));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.SV4"));
  EXPECT_EQ(ReadFileBytes(folder / "real.SV4"), content);
}

enum class Target { kAbsent, kWritableFile, kReadOnlyFile, kFolder };

struct ReplaceFault {
  const char* name;
  Target target;
  Step failAt;
  std::size_t bytesUntilFull;
  friend void PrintTo(const ReplaceFault& row, std::ostream* out) { *out << row.name; }
};

class ReplaceFileFaultTest : public ::testing::TestWithParam<ReplaceFault> {};

TEST_P(ReplaceFileFaultTest, LeavesTheTargetUntouchedAndNoTemporary) {
  const ReplaceFault& row = GetParam();
  TempFolder folder;
  const std::string path = folder / "target.SV4";
  const std::vector<std::uint8_t> old = Pattern(5'000, 9);
  switch (row.target) {
    case Target::kAbsent:
      break;
    case Target::kWritableFile:
      WriteFileBytes(path, old);
      break;
    case Target::kReadOnlyFile:
      WriteFileBytes(path, old);
      ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
      break;
    case Target::kFolder:
      std::filesystem::create_directory(path);
      break;
  }
  const std::vector<std::string> before = folder.Entries();

  FailingFileSystem files;
  files.failAt = row.failAt;
  files.bytesUntilFull = row.bytesUntilFull;
  EXPECT_FALSE(files.ReplaceFile(path, Pattern(300'000, 5)));

  EXPECT_EQ(folder.Entries(), before);
  switch (row.target) {
    case Target::kAbsent:
      EXPECT_FALSE(std::filesystem::exists(path));
      break;
    case Target::kWritableFile:
    case Target::kReadOnlyFile:
      EXPECT_EQ(ReadFileBytes(path), old);
      break;
    case Target::kFolder:
      EXPECT_TRUE(std::filesystem::is_directory(path));
      EXPECT_TRUE(std::filesystem::is_empty(path));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ReplaceFileFaultTest,
    ::testing::Values(
        ReplaceFault{"TargetIsFolder", Target::kFolder, Step::kNothing, 0},
        ReplaceFault{"TargetIsReadOnly", Target::kReadOnlyFile, Step::kNothing, 0},
        ReplaceFault{"FolderRefusesNewFiles", Target::kWritableFile, Step::kCreate, 0},
        ReplaceFault{"DiskFullAtOnce", Target::kWritableFile, Step::kWrite, 0},
        ReplaceFault{"DiskFullMidWrite", Target::kWritableFile, Step::kWrite, 100'000},
        ReplaceFault{"DiskFullNewFile", Target::kAbsent, Step::kWrite, 4'096},
        ReplaceFault{"SyncFails", Target::kWritableFile, Step::kSync, 0},
        ReplaceFault{"CloseFails", Target::kWritableFile, Step::kClose, 0},
        ReplaceFault{"RenameFails", Target::kWritableFile, Step::kRename, 0}),
    [](const ::testing::TestParamInfo<ReplaceFault>& info) {
      return std::string(info.param.name);
    });

TEST(ReplaceFileTest, TemporaryLivesInTheTargetsFolderAndIsRemovedOnFailure) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "saves");
  FailingFileSystem files;
  files.failAt = Step::kRename;
  EXPECT_FALSE(files.ReplaceFile(folder / "saves/park.SV4", Pattern(100, 1)));
  ASSERT_EQ(files.temporaries.size(), 1u);
  EXPECT_EQ(std::filesystem::path(files.temporaries[0]).parent_path(),
            std::filesystem::path(folder / "saves"));
  EXPECT_FALSE(std::filesystem::exists(files.temporaries[0]));
}

TEST(ReplaceFileTest, RealReadOnlyFolderIsRefused) {
  if (testing::RunningAsRoot()) GTEST_SKIP() << "the superuser may write into any folder";
  TempFolder folder;
  const std::string locked = folder / "locked";
  std::filesystem::create_directory(locked);
  WriteFileBytes(locked + "/park.SV4", Pattern(50, 1));
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);

  EXPECT_FALSE(PosixFileSystem().ReplaceFile(locked + "/park.SV4", Pattern(100, 2)));
  EXPECT_EQ(ReadFileBytes(locked + "/park.SV4"), Pattern(50, 1));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 1);
}

}  // namespace
}  // namespace pomvale
