// ConsoleSession: the command line and the standard streams as the tool expects them everywhere.
#pragma once

#include <string>
#include <vector>

namespace pomvale::cli {

// The arguments as UTF-8 text, and standard streams that pass bytes through unchanged.
// On Windows the arguments are read again in UTF-16 and converted, since main's narrow ones are in
// the local code page and lose every character outside it; the streams are switched out of text
// mode, which would turn "\n" into "\r\n" and spoil binary output; and a console shows UTF-8 while
// the session lasts. Elsewhere all of this already holds and main's arguments are kept as given.
class ConsoleSession {
 public:
  ConsoleSession(int argc, char** argv);
  ~ConsoleSession();
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  int Count() const { return static_cast<int>(values_.size()) - 1; }
  // The arguments, program name first, ended by a null pointer like main's.
  char** Values() { return values_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> values_;
#if defined(_WIN32)
  // The console's output code page before the session, put back when it ends.
  unsigned int previousConsoleCodePage_ = 0;
#endif
};

// Whether standard output is a terminal.
bool StandardOutputIsTerminal();

}  // namespace pomvale::cli
