// RunTool: runs a program with arguments through the shell and collects its status and output.
#pragma once

#include <string>
#include <vector>

namespace pomvale::test {

struct ToolResult {
  int exitStatus = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// The tool that the tests run: the build's own, or the program that POMVALE_CLI_UNDER_TEST names
// (for example a script that runs the Windows build under Wine).
std::string CliUnderTest();

// Runs `program` with `arguments`, its output streams captured in files under `scratchFolder`.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& scratchFolder);

}  // namespace pomvale::test
