// ConsoleSession on Windows: the UTF-16 command line converted, binary streams, a UTF-8 console.
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>

#include "cli/console_session.h"
#include "workflow/windows_text.h"

namespace pomvale::cli {

ConsoleSession::ConsoleSession(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide != nullptr) {
    for (int i = 0; i < count; ++i) texts_.push_back(Utf8FromWide(wide[i]));
    LocalFree(wide);
  } else {
    texts_.assign(argv, argv + argc);
  }
  for (std::string& text : texts_) values_.push_back(text.data());
  values_.push_back(nullptr);

  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  // Names and ride names are printed as UTF-8; a console left at its own code page garbles them.
  // Output sent to a file or a pipe is not affected.
  previousConsoleCodePage_ = GetConsoleOutputCP();
  if (previousConsoleCodePage_ != 0 && previousConsoleCodePage_ != CP_UTF8) {
    SetConsoleOutputCP(CP_UTF8);
  }
}

ConsoleSession::~ConsoleSession() {
  if (previousConsoleCodePage_ != 0 && previousConsoleCodePage_ != CP_UTF8) {
    SetConsoleOutputCP(previousConsoleCodePage_);
  }
}

bool StandardOutputIsTerminal() {
  return _isatty(_fileno(stdout)) != 0;
}

}  // namespace pomvale::cli
