// RunTool: every argument goes to the shell single-quoted, so spaces and quotes arrive intact.
#include "cli_runner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pomvale::test {
namespace {

// Runs a program for a test by composing one shell command, sending both output streams to files
// and reading these back into the result. The files have fixed names, so runs that overlap in time
// need different scratch folders. Both are removed before the result is returned.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // A quote closes the quoted text, adds an escaped quote and reopens it.
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string CliUnderTest() {
  const char* other = std::getenv("POMVALE_CLI_UNDER_TEST");
  // A variable that is set but empty counts as unset.
  return other != nullptr && *other != '\0' ? other : POMVALE_CLI_PATH;
}

ToolResult RunTool(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& scratchFolder) {
  const std::string outPath = scratchFolder + "/tool.out";
  const std::string errPath = scratchFolder + "/tool.err";
  std::string command = Quoted(program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " >" + Quoted(outPath) + " 2>" + Quoted(errPath);

  ToolResult result;
  const int status = std::system(command.c_str());
  // WEXITSTATUS has a meaning only after WIFEXITED. Otherwise exitStatus keeps its default of -1.
  if (status != -1 && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  result.out = ReadText(outPath);
  result.err = ReadText(errPath);
  std::filesystem::remove(outPath);
  std::filesystem::remove(errPath);
  return result;
}

}  // namespace pomvale::test
