// RunCli: runs pomvale-cli with arguments and collects its exit status and output.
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

// The program that the tests run as the tool: the one that the environment variable
// POMVALE_CLI_UNDER_TEST names, else the one that the CMake variable of the same name named at
// configure time, else the build's own pomvale-cli. A wrapper script there can run another build
// of the tool, for example the Windows one under Wine.
std::string CliUnderTest();

// The build's own pomvale-cli.
std::string BuiltCli();

// Where the tool's standard input comes from and its standard output goes.
struct CliStreams {
  std::string input = "/dev/null";
  // Empty: captured into CliResult::out.
  std::string output;
};

// Runs the tool with `arguments` (no shell between).
CliResult RunCli(const std::vector<std::string>& arguments, const CliStreams& streams = {});

}  // namespace pomvale::test
