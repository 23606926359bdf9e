// The closing part of a verb's --help: an example of its use and the exit statuses.
#pragma once

#include <string>

namespace pomvale::cli {

// "Example:" with `example` (a whole command line, one or more lines), then the exit statuses.
std::string VerbHelpFooter(const std::string& example);

}  // namespace pomvale::cli
