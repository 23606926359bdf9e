// Output helpers shared by the verbs.
#include "cli/output.h"

#include <cstdint>
#include <cstdio>
#include <iostream>

#include "cli/exit_status.h"

namespace pomvale::cli {

namespace {

// Writes messages and JSON so that odd bytes cannot upset the output. PrintableText walks UTF-8 by
// bytes, escaping control characters and copying the rest, and ReportFailure passes its message
// through it.
constexpr std::uint8_t kUtf8C1Lead = 0xC2;

void AppendEscaped(std::string& out, std::uint8_t value) {
  // A backslash, "x", two digits and the terminating null fill the five bytes.
  char escaped[5];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", value);
  out += escaped;
}

}  // namespace

int ReportFailure(const std::string& message) {
  std::cerr << PrintableText(message) << '\n';
  return kExitFailure;
}

std::string PrintableText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(utf8[i]);
    // Past the end 0 stands in, which is outside the C1 range, so a final lone 0xC2 is copied
    // unchanged.
    const auto next = i + 1 < utf8.size() ? static_cast<std::uint8_t>(utf8[i + 1]) : 0;
    if (byte < 0x20 || byte == 0x7F) {
      AppendEscaped(out, byte);
    } else if (byte == kUtf8C1Lead && next >= 0x80 && next < 0xA0) {
      // In UTF-8 the second byte of a C1 character equals its code: C2 9B becomes "\x9B". Both
      // bytes are consumed.
      AppendEscaped(out, next);
      ++i;
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

void PrintJson(const nlohmann::ordered_json& value) {
  std::cout << value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void PrintJsonLine(const nlohmann::ordered_json& value) {
  // An indent of -1 keeps the value on one line, where 2 would spread it over several.
  std::cout << value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace pomvale::cli
