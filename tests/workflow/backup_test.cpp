// Saves that replace a file keep it as NAME.bak, and a save that fails changes nothing at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "failing_file_system.h"
#include "support/park_builder.h"
#include "support/temp_folder.h"
#include "workflow/backup.h"
#include "workflow/park_io.h"
#include "workflow/posix_file_system.h"

namespace pomvale::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The two contents differ so that a test can tell whether a backup holds the file just replaced or
// an earlier one.
const Bytes kOld = {'o', 'l', 'd'};
const Bytes kOlder = {'o', 'l', 'd', 'e', 'r'};

TEST(BackupPathTest, AddsBakToTheWholeName) {
  // The suffix is added after the extension, which stays in the name.
  EXPECT_EQ(BackupPathFor("saves/Park 1.SV4"), "saves/Park 1.SV4.bak");
  EXPECT_EQ(CannotKeepBackupMessage("a/P.SV4", "Permission denied"),
            "Cannot keep the replaced file as a/P.SV4.bak: Permission denied");
  // With an empty reason the message ends after the name, without a colon.
  EXPECT_EQ(SavedWithoutBackupMessage("P.SV4", ""),
            "Saved P.SV4, but cannot keep the replaced file as P.SV4.bak");
}

// Saves a newly built park, whose bytes differ from kOld and kOlder. The progress value is only
// there because WriteSaveFile() takes it by reference.
SaveResult Write(FileSystem& files, const std::string& path, ReplacedFile replaced) {
  float progress = 0;
  return WriteSaveFile(files, path, ParkBuilder().BuildImage(), SaveVariant::kBase, replaced,
                       progress);
}

class DiskBackupTest : public ::testing::Test {
 protected:
  // The folder must be declared before the two paths, since members are initialised in this order
  // and both paths are built from it.
  TempFolder folder_;
  // Writes to the real disk as usual until a test sets failAt.
  FailingFileSystem files_;
  std::string target_ = folder_ / "Park.SV4";
  std::string backup_ = folder_ / "Park.SV4.bak";
};

TEST_F(DiskBackupTest, NewFileHasNothingToKeep) {
  ASSERT_TRUE(Write(files_, target_, ReplacedFile::kKeepAsBackup).saved);
  // The whole folder is listed, so a temporary file left behind by the save would fail this too.
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"Park.SV4"});
}

TEST_F(DiskBackupTest, ReplacedFileBecomesTheBackupOverAnOlderOne) {
  WriteFileBytes(target_, kOld);
  WriteFileBytes(backup_, kOlder);

  const SaveResult saved = Write(files_, target_, ReplacedFile::kKeepAsBackup);

  ASSERT_TRUE(saved.saved);
  EXPECT_EQ(saved.message, "");
  // The content just replaced is now the backup, and the older backup is gone: one generation is
  // kept.
  EXPECT_EQ(ReadFileBytes(backup_), kOld);
  EXPECT_NE(ReadFileBytes(target_), kOld);
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"Park.SV4", "Park.SV4.bak"}));
}

TEST_F(DiskBackupTest, DiscardKeepsNoBackup) {
  WriteFileBytes(target_, kOld);
  ASSERT_TRUE(Write(files_, target_, ReplacedFile::kDiscard).saved);
  EXPECT_EQ(folder_.Entries(), std::vector<std::string>{"Park.SV4"});
}

TEST_F(DiskBackupTest, FailedSaveLeavesTargetAndOlderBackupAsTheyWere) {
  WriteFileBytes(target_, kOld);
  WriteFileBytes(backup_, kOlder);
  files_.failAt = FailingFileSystem::Step::kWrite;
  // The disk fills up after 100 bytes, so the save breaks off in the middle of writing, not before
  // it starts.
  files_.bytesUntilFull = 100;

  const SaveResult saved = Write(files_, target_, ReplacedFile::kKeepAsBackup);

  EXPECT_FALSE(saved.saved);
  EXPECT_EQ(saved.message, CannotCreateMessage(target_, "No space left on device"));
  EXPECT_EQ(ReadFileBytes(target_), kOld);
  // The older backup must survive as well, so it may not be given up before the new file is known
  // to be written.
  EXPECT_EQ(ReadFileBytes(backup_), kOlder);
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"Park.SV4", "Park.SV4.bak"}));
}

// The save goes through the link; the backup beside the link holds what the link named.
TEST_F(DiskBackupTest, LinkedTargetIsKeptBesideTheLink) {
  WriteFileBytes(folder_ / "real.SV4", kOld);
  // The link holds a relative name, which is resolved from the link's own folder.
  ASSERT_EQ(::symlink("real.SV4", target_.c_str()), 0);

  ASSERT_TRUE(Write(files_, target_, ReplacedFile::kKeepAsBackup).saved);

  EXPECT_EQ(ReadFileBytes(backup_), kOld);
  // is_symlink() looks at the path itself, so this fails if the save put a plain file in the
  // link's place.
  EXPECT_TRUE(std::filesystem::is_symlink(target_));
}

// A file system that holds its files in memory, with chosen paths failing.
class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::string, Bytes> files;
  // Files that are there, with this size, but cannot be read.
  std::map<std::string, std::uint64_t> unreadable;
  std::set<std::string> refusesWrites;

  // Unreadable paths report a size although they are not in files, so ReadWholeFile() fails for
  // them. No value means that there is no such file.
  std::optional<std::uint64_t> FileSize(const std::string& path) override {
    if (const auto it = unreadable.find(path); it != unreadable.end()) return it->second;
    if (const auto it = files.find(path); it != files.end()) return it->second.size();
    return std::nullopt;
  }
  bool ReadWholeFile(const std::string& path, Bytes& bytes) override {
    const auto it = files.find(path);
    if (it == files.end()) return false;
    bytes = it->second;
    return true;
  }
  // A refused path keeps what it held, so a test can see that a failed write changed nothing.
  bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes) override {
    if (refusesWrites.count(path) != 0) return false;
    files[path] = Bytes(bytes.begin(), bytes.end());
    return true;
  }
  std::string FailureReason() const override { return "Disk on fire"; }
};

TEST(MemoryBackupTest, UnreadableOrHugeTargetIsRefusedAndKept) {
  // The first size is within the limit but the read fails; the second is one byte over the limit.
  // Either way the old file cannot be kept, so the save must be refused.
  for (const std::uint64_t size : {std::uint64_t{3}, kLargestSaveFileSize + 1}) {
    SCOPED_TRACE(size);
    MemoryFileSystem memory;
    memory.unreadable["P.SV4"] = size;

    const SaveResult saved = Write(memory, "P.SV4", ReplacedFile::kKeepAsBackup);

    EXPECT_FALSE(saved.saved);
    // Only the start is compared; the reason after the colon is left open for both cases.
    EXPECT_TRUE(saved.message.starts_with("Cannot keep the replaced file as P.SV4.bak: "));
    // Neither the target nor a backup may have been written.
    EXPECT_TRUE(memory.files.empty());
  }
}

TEST(MemoryBackupTest, SaveThatLandsWithoutItsBackupSaysSo) {
  MemoryFileSystem memory;
  memory.files["P.SV4"] = kOld;
  // Only the backup's path refuses writes; the target itself accepts them.
  memory.refusesWrites.insert("P.SV4.bak");

  const SaveResult saved = Write(memory, "P.SV4", ReplacedFile::kKeepAsBackup);

  // The new park is in place, so this counts as saved, and the message alone tells that the old
  // file was not kept.
  EXPECT_TRUE(saved.saved);
  EXPECT_EQ(saved.message, SavedWithoutBackupMessage("P.SV4", "Disk on fire"));
  EXPECT_NE(memory.files["P.SV4"], kOld);
}

}  // namespace
}  // namespace pomvale::test
