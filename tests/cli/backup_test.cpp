// A save that replaces a file keeps it as NAME.bak unless --no-backup says not to.
#include <gmock/gmock.h>

#include "cli_fixture.h"

namespace pomvale::test {
namespace {

// Runs edit and encode against a target that already exists and checks what becomes of the file
// that was there. Each row's placeholders are swapped for paths in the scratch folder, the tool
// runs, and the target and its .bak are read back. A second test saves to a fresh name and expects
// the folder to gain that one file.
const Bytes kOlder = {'o', 'l', 'd', 'e', 'r'};

struct BackupCase {
  std::string name;
  // "IN" is a save that opens, "IMG" an image, "OUT" the existing file replaced.
  std::vector<std::string> arguments;
  bool kept;
};

class CliBackupTest : public CliTest, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(CliBackupTest, ReplacedSaveIsKeptOverAnOlderBackupUnlessTurnedOff) {
  const Bytes replaced = SamplePark().BuildSave(SaveVariant::kExpansion);
  const std::string input = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kBase));
  const std::string image = Write("park.img", SamplePark().BuildImage());
  const std::string output = Write("out.SV4", replaced);
  Write("out.SV4.bak", kOlder);
  std::vector<std::string> arguments;
  for (const std::string& argument : GetParam().arguments) {
    // Words other than the three placeholders, such as --roads, pass through as they are.
    arguments.push_back(argument == "IN"    ? input
                        : argument == "IMG" ? image
                        : argument == "OUT" ? output
                                            : argument);
  }

  const CliResult result = RunCli(arguments);

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_NE(ReadBytes(output), replaced);
  // The older backup planted above tells the cases apart: kept means the replaced save has
  // overwritten it, not kept means it is still there byte for byte.
  EXPECT_EQ(ReadBytes(output + ".bak"), GetParam().kept ? replaced : kOlder);
}

INSTANTIATE_TEST_SUITE_P(
    Verbs, CliBackupTest,
    ::testing::Values(
        BackupCase{"Edit", {"edit", "IN", "-o", "OUT", "--roads"}, true},
        BackupCase{"EditNoBackup", {"edit", "IN", "-o", "OUT", "--roads", "--no-backup"}, false},
        BackupCase{"Encode", {"encode", "IMG", "-o", "OUT"}, true},
        BackupCase{"EncodeNoBackup", {"encode", "IMG", "-o", "OUT", "--no-backup"}, false}),
    [](const auto& info) { return info.param.name; });

using CliNewFileBackupTest = CliTest;

TEST_F(CliNewFileBackupTest, NewFileHasNoBackup) {
  const std::string input = Write("park.SV4", SamplePark().BuildSave(SaveVariant::kBase));

  const CliResult result = RunCli({"edit", input, "-o", PathOf("new.SV4"), "--roads"});

  ASSERT_EQ(result.exitStatus, 0) << result.err;
  // The whole folder is compared, so a leftover file of another name fails too.
  EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"new.SV4", "park.SV4"}));
}

}  // namespace
}  // namespace pomvale::test
