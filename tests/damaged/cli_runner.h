// RunTool: runs a program with arguments through the shell and collects its status and output.
#pragma once

#include <string>
#include <vector>

namespace pomvale::testing {

struct ToolResult {
  int exitStatus = -1;  // -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` with `arguments`, its output streams captured in files under `scratchFolder`.
ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& scratchFolder);

}  // namespace pomvale::testing
