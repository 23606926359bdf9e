// Damaged files given to the command-line tool: exit 1, the window's own sentence, nothing written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "damaged_files.h"
#include "scratch_folder.h"

namespace pomvale::test {
namespace {

class DamagedCliTest : public ::testing::TestWithParam<DamagedFile> {
 protected:
  ScratchFolder files_;
  ScratchFolder streams_;
};

TEST_P(DamagedCliTest, ExitsOneWithItsMessageAndCreatesNoOutput) {
  const DamagedFile& damaged = GetParam();
  const std::string input = files_.Write("saves/" + damaged.fileName, damaged.make());
  const Bytes inputBefore = ReadFileBytes(input);
  const std::vector<std::string> entriesBefore = files_.Entries();
  const std::string output = files_.PathOf("saves/output.SV4");
  const std::vector<std::vector<std::string>> commands = {
      {"info", input},
      {"rides", input, "--json"},
      {"decode", input, "-o", output},
      {"edit", input, "-o", output, "--roads", "--water", "4"},
      {"edit", input, "-o", input, "--repair-vandalism"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0] + " " + command.back());
    const ToolResult result = RunTool(CliUnderTest(), command, streams_.PathOf(""));
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(result.err, damaged.message + "\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(files_.Entries(), entriesBefore);
    EXPECT_EQ(ReadFileBytes(input), inputBefore);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedCliTest, ::testing::ValuesIn(DamagedFiles()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace pomvale::test
