// The file layer: whole-file reads, and replacement that never leaves a half-written target.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "failing_file_system.h"
#include "pattern_bytes.h"
#include "support/temp_folder.h"
#include "workflow/posix_file_system.h"

namespace pomvale {
namespace {

using test::EntriesOf;
using test::FailingFileSystem;
using test::ModeOf;
using test::PatternBytes;
using test::ReadFileBytes;
using test::TempFolder;
using test::WriteFileBytes;
using Step = FailingFileSystem::Step;

unsigned CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

TEST(ReadWholeFileTest, ReadsRegularFilesOnly) {
  TempFolder folder;
  const std::vector<std::uint8_t> content = PatternBytes(200'000, 3);
  WriteFileBytes(folder / "park.SV4", content);
  WriteFileBytes(folder / "empty", {});
  std::filesystem::create_directory(folder / "sub");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

  PosixFileSystem files;
  // The plain read and the read into the open's buffer take and refuse the same files.
  const auto check = [&](auto bytes, auto read) {
    bytes = {9};
    ASSERT_TRUE(read(folder / "park.SV4", bytes));
    EXPECT_EQ(bytes, content);
    ASSERT_TRUE(read(folder / "empty", bytes));
    EXPECT_TRUE(bytes.empty());
    for (const char* refused : {"missing", "sub", "pipe"}) {
      bytes = {7};
      EXPECT_FALSE(read(folder / refused, bytes)) << refused;
      EXPECT_EQ(bytes, std::vector<std::uint8_t>{7}) << refused;
    }
  };
  check(std::vector<std::uint8_t>(),
        [&](const std::string& path, std::vector<std::uint8_t>& bytes) {
          return files.ReadWholeFile(path, bytes);
        });
  check(ByteBuffer(), [&](const std::string& path, ByteBuffer& bytes) {
    return files.ReadWholeFileInto(path, bytes);
  });
}

// The read takes the size that fstat gives; a regular file that holds more than that (as the
// system's own status files do, at size 0) must still come in whole.
TEST(ReadWholeFileTest, ReadsPastTheSizeTheSystemGives) {
  const std::filesystem::path status = "/proc/self/status";
  struct stat info {};
  if (::stat(status.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0) {
    GTEST_SKIP() << "no regular file here reports a size of 0";
  }
  PosixFileSystem files;
  std::vector<std::uint8_t> bytes;
  ByteBuffer buffer;
  ASSERT_TRUE(files.ReadWholeFile(status, bytes));
  ASSERT_TRUE(files.ReadWholeFileInto(status, buffer));
  for (const std::string& text :
       {std::string(bytes.begin(), bytes.end()), std::string(buffer.begin(), buffer.end())}) {
    EXPECT_TRUE(text.starts_with("Name:")) << text;
    EXPECT_NE(text.find("\nVmPeak:"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\n")) << text;
  }
}

TEST(ReplaceFileTest, NewFileGetsTheUsualModeAndExistingFileKeepsItsMode) {
  TempFolder folder;
  PosixFileSystem files;
  const std::vector<std::uint8_t> content = PatternBytes(70'000, 1);

  ASSERT_TRUE(files.ReplaceFile(folder / "new.SV4", content));
  EXPECT_EQ(ReadFileBytes(folder / "new.SV4"), content);
  EXPECT_EQ(ModeOf(folder / "new.SV4"), 0666u & ~CurrentUmask());

  WriteFileBytes(folder / "old.SV4", PatternBytes(10, 2));
  ASSERT_EQ(::chmod((folder / "old.SV4").c_str(), 0640), 0);
  ASSERT_TRUE(files.ReplaceFile(folder / "old.SV4", content));
  EXPECT_EQ(ReadFileBytes(folder / "old.SV4"), content);
  EXPECT_EQ(ModeOf(folder / "old.SV4"), 0640u);

  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"new.SV4", "old.SV4"}));
}

struct LinkCase {
  const char* name;
  // Links as (link, what it names), made in this order inside the test's folder; "@" stands for
  // the folder's absolute path.
  std::vector<std::pair<std::string, std::string>> links;
  bool fileExists;  // whether "real/park.SV4" holds a file before the save
  friend void PrintTo(const LinkCase& row, std::ostream* out) { *out << row.name; }
};

class LinkTargetTest : public ::testing::TestWithParam<LinkCase> {};

// Whether the link dangles or not, the save goes to the file it finally names and the links stay.
TEST_P(LinkTargetTest, SavesThroughToTheFileTheLinkNames) {
  const LinkCase& row = GetParam();
  TempFolder folder;
  std::filesystem::create_directory(folder / "real");
  if (row.fileExists) WriteFileBytes(folder / "real/park.SV4", PatternBytes(10, 2));
  for (const auto& [link, named] : row.links) {
    std::string text = named;
    if (text.front() == '@') text.replace(0, 1, folder.Path());
    std::filesystem::create_symlink(text, folder / link);
  }
  const std::vector<std::uint8_t> content = PatternBytes(500, 4);

  ASSERT_TRUE(PosixFileSystem().ReplaceFile(folder / row.links.back().first, content));
  EXPECT_EQ(ReadFileBytes(folder / "real/park.SV4"), content);
  EXPECT_EQ(EntriesOf(folder / "real"), std::vector<std::string>{"park.SV4"});
  for (const auto& [link, named] : row.links) {
    EXPECT_TRUE(std::filesystem::is_symlink(folder / link)) << link;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkTargetTest,
    ::testing::Values(LinkCase{"ToAFile", {{"link.SV4", "@/real/park.SV4"}}, true},
                      LinkCase{"DanglingAbsolute", {{"link.SV4", "@/real/park.SV4"}}, false},
                      LinkCase{"DanglingRelative", {{"link.SV4", "real/park.SV4"}}, false},
                      LinkCase{"DanglingChain",
                               {{"second.SV4", "real/park.SV4"}, {"link.SV4", "second.SV4"}},
                               false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST(ReplaceFileTest, LinkLoopAndLinkIntoAMissingFolderAreRefused) {
  TempFolder folder;
  std::filesystem::create_symlink("b.SV4", folder / "a.SV4");
  std::filesystem::create_symlink("a.SV4", folder / "b.SV4");
  std::filesystem::create_symlink("gone/park.SV4", folder / "c.SV4");
  const std::vector<std::string> before = folder.Entries();

  PosixFileSystem files;
  EXPECT_FALSE(files.ReplaceFile(folder / "a.SV4", PatternBytes(10, 1)));
  EXPECT_EQ(errno, ELOOP);
  EXPECT_FALSE(files.ReplaceFile(folder / "c.SV4", PatternBytes(10, 1)));
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(folder.Entries(), before);
}

TEST(ReplaceFileTest, KeepsTheOwnerAndGroupOfAnotherUsersFile) {
  if (!test::RunningAsRoot()) GTEST_SKIP() << "only the superuser may give a file away";
  TempFolder folder;
  const std::string path = folder / "theirs.SV4";
  WriteFileBytes(path, PatternBytes(10, 2));
  ASSERT_EQ(::chown(path.c_str(), 4242, 4343), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);

  for (const bool unnamed : {true, false}) {
    FailingFileSystem files;
    files.unnamedFiles = unnamed;
    ASSERT_TRUE(files.ReplaceFile(path, PatternBytes(300, 3)));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4242u) << unnamed;
    EXPECT_EQ(info.st_gid, 4343u) << unnamed;
    EXPECT_EQ(info.st_mode & 07777, 0640u) << unnamed;
  }
}

TEST(ReplaceFileTest, AnOwnerThatMayNotBeSetDoesNotStopTheSave) {
  TempFolder folder;
  const std::string path = folder / "park.SV4";
  WriteFileBytes(path, PatternBytes(10, 2));
  FailingFileSystem files;
  files.failAt = Step::kOwner;
  ASSERT_TRUE(files.ReplaceFile(path, PatternBytes(300, 3)));
  EXPECT_EQ(ReadFileBytes(path), PatternBytes(300, 3));
}

TEST(ReplaceFileTest, UnnamedFileThatCannotBeNamedFallsBackToANamedTemporary) {
  TempFolder folder;
  const std::string path = folder / "park.SV4";
  WriteFileBytes(path, PatternBytes(10, 2));
  FailingFileSystem files;
  files.namingUnnamed = false;
  ASSERT_TRUE(files.ReplaceFile(path, PatternBytes(300, 3)));
  EXPECT_EQ(ReadFileBytes(path), PatternBytes(300, 3));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"park.SV4"});
  // Only the named temporary ever had a name.
  EXPECT_EQ(files.temporaries.size(), 1u);
}

enum class Target { kAbsent, kWritableFile, kReadOnlyFile, kFolder };

struct ReplaceFault {
  const char* name;
  Target target;
  Step failAt;
  std::size_t bytesUntilFull;
  friend void PrintTo(const ReplaceFault& row, std::ostream* out) { *out << row.name; }
};

class ReplaceFileFaultTest : public ::testing::TestWithParam<std::tuple<ReplaceFault, bool>> {};

TEST_P(ReplaceFileFaultTest, LeavesTheTargetUntouchedAndNoTemporary) {
  const auto& [row, unnamed] = GetParam();
  TempFolder folder;
  const std::string path = folder / "target.SV4";
  const std::vector<std::uint8_t> old = PatternBytes(5'000, 9);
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
  files.unnamedFiles = unnamed;
  files.failAt = row.failAt;
  files.bytesUntilFull = row.bytesUntilFull;
  EXPECT_FALSE(files.ReplaceFile(path, PatternBytes(300'000, 5)));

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
    ::testing::Combine(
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
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<ReplaceFault, bool>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "Unnamed" : "Named");
    });

TEST(ReplaceFileTest, TemporaryLivesInTheTargetsFolderAndIsRemovedOnFailure) {
  for (const bool unnamed : {true, false}) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "saves");
    FailingFileSystem files;
    files.unnamedFiles = unnamed;
    files.failAt = Step::kRename;
    EXPECT_FALSE(files.ReplaceFile(folder / "saves/park.SV4", PatternBytes(100, 1)));
    EXPECT_EQ(errno, EXDEV);
    ASSERT_EQ(files.temporaries.size(), 1u);
    EXPECT_EQ(std::filesystem::path(files.temporaries[0]).parent_path(),
              std::filesystem::path(folder / "saves"));
    EXPECT_FALSE(std::filesystem::exists(files.temporaries[0]));
  }
}

TEST(ReplaceFileTest, RealReadOnlyFolderIsRefused) {
  if (test::RunningAsRoot()) GTEST_SKIP() << "the superuser may write into any folder";
  TempFolder folder;
  const std::string locked = folder / "locked";
  std::filesystem::create_directory(locked);
  WriteFileBytes(locked + "/park.SV4", PatternBytes(50, 1));
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);

  EXPECT_FALSE(PosixFileSystem().ReplaceFile(locked + "/park.SV4", PatternBytes(100, 2)));
  EXPECT_EQ(ReadFileBytes(locked + "/park.SV4"), PatternBytes(50, 1));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), {}), 1);
}

}  // namespace
}  // namespace pomvale
