// ConsoleSession where the system already passes UTF-8 and streams are bytes: main's arguments.
#include "cli/console_session.h"

namespace pomvale::cli {

ConsoleSession::ConsoleSession(int argc, char** argv) : values_(argv, argv + argc) {
  values_.push_back(nullptr);
}

ConsoleSession::~ConsoleSession() = default;

}  // namespace pomvale::cli
