// RunCli: runs the built pomvale-cli with arguments and collects its exit status and output.
#pragma once

#include <string>
#include <vector>

namespace pomvale::test {

struct CliResult {
  // The exit status, or -1 when the tool did not exit normally (a signal, a failed start).
  int exitStatus = -1;
  std::string out;
  std::string err;
};

// The tool that the tests run: the build's own, or the program that POMVALE_CLI_UNDER_TEST names
// (for example a script that runs the Windows build under Wine).
std::string CliUnderTest();

// Where the tool's standard input comes from and its standard output goes.
struct CliStreams {
  std::string input = "/dev/null";
  // Empty: captured into CliResult::out.
  std::string output;
};

CliResult RunCli(const std::vector<std::string>& arguments, const CliStreams& streams = {});

}  // namespace pomvale::test
