// pomvale-cli: inspects, decodes, encodes and edits Quillstone saved games from the command line.
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/console_session.h"
#include "cli/exit_status.h"
#include "cli/usage_error.h"
#include "version/version.h"

namespace {

using namespace pomvale::cli;

int Run(const Command& command) {
  try {
    const int status = command.run();
    std::cout.flush();
    if (!std::cout && !command.checksItsOutput) {
      std::cerr << "Cannot write the results to standard output.\n";
      return kExitFailure;
    }
    return status;
  } catch (const UsageError& error) {
    std::cerr << error.what() << "\nRun with --help for more information.\n";
    return kExitUsage;
  } catch (const std::exception& error) {
    std::cerr << "pomvale-cli stopped: " << error.what() << '\n';
    return kExitFailure;
  }
}

// The parser reports an unknown verb only as a missing one; this names it instead.
std::optional<std::string> UnknownVerb(int argc, char** argv,
                                       const std::vector<Command>& commands) {
  if (argc < 2 || argv[1][0] == '-') return std::nullopt;
  const std::string verb = argv[1];
  for (const Command& command : commands) {
    if (command.app->check_name(verb)) return std::nullopt;
  }
  std::string known;
  for (const Command& command : commands) {
    known += (known.empty() ? "" : ", ") + command.app->get_name();
  }
  return "Unknown verb \"" + verb + "\"; the verbs are " + known + ".";
}

// What a bare "pomvale-cli" prints: one line per verb, and where to read more.
std::string ShortUsage(const std::vector<Command>& commands) {
  std::string usage = "Usage: pomvale-cli VERB [OPTIONS]; the verbs:\n";
  for (const Command& command : commands) {
    std::string name = command.app->get_name();
    name.resize(8, ' ');
    usage += "  " + name + command.app->get_description() + "\n";
  }
  return usage + "Run \"pomvale-cli VERB --help\" for a verb's options and an example.\n";
}

}  // namespace

int main(int systemArgc, char** systemArgv) {
  ConsoleSession console(systemArgc, systemArgv);
  const int argc = console.Count();
  char** argv = console.Values();
  CLI::App app("Inspect, decode, encode and edit Quillstone saved games (*.SV4).", "pomvale-cli");
  app.set_version_flag("--version", std::string("pomvale-cli ") + pomvale::kVersion,
                       "Print the program's version and exit");
  app.require_subcommand(1);
  app.footer(
      std::string("\nRun \"pomvale-cli VERB --help\" for a verb's options and an example. ") +
      "FILE may be - for standard input; -o - writes to standard output.\n\n" + kExitStatusHelp +
      "\n");
  // The parser would take "/name" for an option on Windows; there it is a path from the root.
  // Set before the verbs are added, which copy it.
  app.allow_windows_style_options(false);
  const std::vector<Command> commands = {
      AddInfoCommand(app),   AddRidesCommand(app), AddDiffCommand(app),  AddDecodeCommand(app),
      AddEncodeCommand(app), AddEditCommand(app),  AddRenderCommand(app)};
  if (argc < 2) {
    std::cerr << ShortUsage(commands);
    return kExitUsage;
  }
  if (const std::optional<std::string> unknown = UnknownVerb(argc, argv, commands)) {
    std::cerr << *unknown << "\nRun with --help for more information.\n";
    return kExitUsage;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error) == 0 ? kExitSuccess : kExitUsage;
  }
  for (const Command& command : commands) {
    if (command.app->parsed()) return Run(command);
  }
  return kExitUsage;
}
