// RunCli: runs the built pomvale-cli with arguments and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

namespace pomvale::testing {

struct CliResult {
  // The exit status, or -1 when the tool did not exit normally (a signal, a failed start).
  int exitStatus = -1;
  std::string out;
  std::string err;
};

CliResult RunCli(const std::vector<std::string>& arguments);

}  // namespace pomvale::testing
