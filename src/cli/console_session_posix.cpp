// ConsoleSession where the system already passes UTF-8 and streams are bytes: main's arguments.
#include "cli/console_session.h"

#include <signal.h>
#include <unistd.h>

namespace pomvale::cli {

ConsoleSession::ConsoleSession(int argc, char** argv) : values_(argv, argv + argc) {
  values_.push_back(nullptr);
  // A reader that goes away (`| head`) makes writes fail instead of ending the tool, so that an
  // edit already saved still ends with its own status.
  ::signal(SIGPIPE, SIG_IGN);
}

ConsoleSession::~ConsoleSession() = default;

bool StandardOutputIsTerminal() {
  return ::isatty(STDOUT_FILENO) != 0;
}

}  // namespace pomvale::cli
