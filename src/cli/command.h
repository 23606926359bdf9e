// Command: one verb of pomvale-cli, registered on the parser and run once the line is parsed.
#pragma once

#include <functional>

namespace CLI {
class App;
}

namespace pomvale::cli {

struct Command {
  CLI::App* app = nullptr;
  // Returns the exit status; may throw UsageError for a value the parser could not check.
  std::function<int()> run;
  // The verb checks its own writes to standard output and chooses its status by them.
  bool checksItsOutput = false;
};

Command AddInfoCommand(CLI::App& parent);
Command AddRidesCommand(CLI::App& parent);
Command AddDiffCommand(CLI::App& parent);
Command AddDecodeCommand(CLI::App& parent);
Command AddEncodeCommand(CLI::App& parent);
Command AddEditCommand(CLI::App& parent);
Command AddRenderCommand(CLI::App& parent);

}  // namespace pomvale::cli
