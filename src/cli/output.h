// Output helpers: failure messages, printable names and JSON text.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace pomvale::cli {

// Prints the one-sentence message to stderr, its control characters escaped as PrintableText
// does, and returns kExitFailure.
int ReportFailure(const std::string& message);

// UTF-8 text with its control characters (C0, DEL and C1) shown as "\xNN", so that a stored name
// can neither break a line of output nor steer the terminal.
std::string PrintableText(std::string_view utf8);

// Pretty-printed JSON followed by a newline; invalid UTF-8 is replaced rather than thrown on.
void PrintJson(const nlohmann::ordered_json& value);

// The same on one line, for JSON Lines.
void PrintJsonLine(const nlohmann::ordered_json& value);

}  // namespace pomvale::cli
