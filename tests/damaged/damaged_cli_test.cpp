// Damaged files given to the command-line tool: exit 1, the window's own sentence, nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "damaged_files.h"
#include "support/cli_runner.h"
#include "support/temp_folder.h"

namespace pomvale::test {
namespace {

// Writes each damaged file into a fresh folder and runs several commands on it in turn, from plain
// reading to editing in place. After each command the exit status, both output streams, the
// folder's entries and the input's bytes are checked.
class DamagedCliTest : public ::testing::TestWithParam<DamagedFile> {
 protected:
  TempFolder files_;
};

TEST_P(DamagedCliTest, ExitsOneWithItsMessageAndCreatesNoOutput) {
  const DamagedFile& damaged = GetParam();
  const std::string input = files_.Write("saves/" + damaged.fileName, damaged.make());
  // Both snapshots predate the first command, so a stray file or changed byte also fails the
  // commands that follow.
  const Bytes inputBefore = ReadFileBytes(input);
  const std::vector<std::string> entriesBefore = EntriesOf(files_ / "saves");
  const std::string output = files_ / "saves/output.SV4";
  // The last command names the input as its own output, so a refused edit must leave the existing
  // file whole.
  const std::vector<std::vector<std::string>> commands = {
      {"info", input},
      {"rides", input, "--json"},
      {"decode", input, "-o", output},
      {"edit", input, "-o", output, "--roads", "--water", "4"},
      {"edit", input, "-o", input, "--repair-vandalism"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0] + " " + command.back());
    const CliResult result = RunCli(command);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, damaged.message + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(EntriesOf(files_ / "saves"), entriesBefore);
    EXPECT_EQ(ReadFileBytes(input), inputBefore);
  }
}

// GoogleTest puts the label into the test name, so labels must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedCliTest, ::testing::ValuesIn(DamagedFiles()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace pomvale::test
