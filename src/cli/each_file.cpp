// The loop over several saves that info and rides share.
#include "cli/each_file.h"

#include <iostream>
#include <optional>

#include "cli/exit_status.h"
#include "cli/open_park.h"
#include "cli/output.h"

namespace pomvale::cli {

// Opens the saves one at a time and passes each to the verb's callbacks, carrying on past those
// that cannot be opened.
int RunOnEachFile(const std::vector<std::string>& paths, bool json, const FileVerb& verb) {
  const bool several = paths.size() > 1;
  int status = kExitSuccess;
  bool first = true;
  for (const std::string& path : paths) {
    std::string message;
    const std::optional<OpenedFile> file = OpenParkImage(path, message, verb.sums);
    if (!file) {
      // Later successes do not reset this, so one refusal decides the final status.
      status = kExitFailure;
      if (json && several) {
        PrintJsonLine({{"file", path}, {"error", message}});
      } else {
        ReportFailure(message);
      }
      continue;
    }
    if (json) {
      if (several) {
        PrintJsonLine(verb.jsonLine(path, *file));
      } else {
        PrintJson(verb.json(path, *file));
      }
    } else {
      if (!first) std::cout << '\n';
      verb.printText(path, *file, several);
    }
    // Reached only by files that were shown, so a refusal at the start does not put a blank line
    // before the first text.
    first = false;
  }
  return status;
}

}  // namespace pomvale::cli
