// The example and exit statuses that close every verb's --help.
#include "cli/verb_help.h"

#include "cli/exit_status.h"

namespace pomvale::cli {

std::string VerbHelpFooter(const std::string& example) {
  return "\nExample:\n  " + example + "\n\n" + kExitStatusHelp + "\n";
}

}  // namespace pomvale::cli
