// Parsing of option values: strict decimal numbers, fence types by code or name, ride burials.
#include "cli/arguments.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <vector>

#include "cli/usage_error.h"

namespace pomvale::cli {

namespace {

// Turns the text of option values into numbers, fence codes and burials. The parsers that return
// an optional leave it to their callers to word the refusal, while those for a whole option value
// throw a UsageError that names the option and quotes the text. Compound values are first cut by
// Split, whose parts are views into the caller's text and so must not outlive it.
std::string_view Trimmed(std::string_view text) {
  // The cast is needed because std::isspace is undefined for negative values, which bytes of
  // non-ASCII text can be where char is signed.
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Passing both ends makes texts of different length unequal instead of reading past the shorter
// one.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Gives at least one part, even for empty text, so callers may use front(). Empty parts are kept:
// "5,,exit" gives "5", "" and "exit".
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

int FenceTypeOrThrow(std::string_view text) {
  const std::optional<int> type = ParseFenceType(text);
  if (!type) {
    throw UsageError("--fences: " + Quoted(text) +
                     " is neither a fence-type code from 0 to 63 nor a fence name such as "
                     "\"hedge\" or \"hedge with gate\".");
  }
  return *type;
}

}  // namespace

std::optional<int> ParseNumber(std::string_view text, int lowest, int highest) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character that is no digit, so "6x" is caught by stop != end; a
  // number too large for unsigned is caught by the error code.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  if (value < static_cast<unsigned>(lowest) || value > static_cast<unsigned>(highest)) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<int> ParseFenceType(std::string_view text) {
  text = Trimmed(text);
  // A leading digit settles that this is a code: "64" is refused here and never compared with the
  // names.
  if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) {
    return ParseNumber(text, 0, kFenceTypeCount - 1);
  }
  for (int position = 0; position < kFenceListEntries; ++position) {
    // Tries the plain fence and then its gated form: "Hedge with gate" fails against code 1 and
    // matches code 17.
    for (const int code : {position, position + kGatedFenceOffset}) {
      if (EqualIgnoringCase(text, FenceTypeName(code))) return code;
    }
  }
  return std::nullopt;
}

FenceConversion ParseFenceConversion(std::string_view text) {
  const std::vector<std::string_view> sides = Split(text, ':');
  if (sides.size() != 2) {
    throw UsageError("--fences: " + Quoted(text) +
                     " is not of the form SOURCE:DEST, such as \"hedge:hedge with gate\" or "
                     "\"1:17\".");
  }
  // Braces evaluate left to right, so when both sides are wrong the source is the one reported.
  return {FenceTypeOrThrow(sides[0]), FenceTypeOrThrow(sides[1])};
}

int ParseWaterLevel(std::string_view text) {
  const std::optional<int> level = ParseNumber(text, 0, kHighestWaterLevel);
  if (!level) throw UsageError("--water: " + Quoted(text) + " is not a level from 0 to 31.");
  return *level;
}

Burial ParseBurial(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, ',');
  const std::optional<int> slot = ParseNumber(Trimmed(parts.front()), 0, kHighestRideSlot);
  if (!slot) {
    throw UsageError("--bury: " + Quoted(parts.front()) + " is not a ride slot from 0 to 254.");
  }
  Burial burial;
  // The range check above keeps the slot within a byte.
  burial.rideSlot = static_cast<std::uint8_t>(*slot);
  // "12, Exit" gives slot 12 with the exit. Repeating a word changes nothing, but an empty one, as
  // in "12,", is refused.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string_view word = Trimmed(parts[i]);
    if (EqualIgnoringCase(word, "entrance")) {
      burial.includeEntrance = true;
    } else if (EqualIgnoringCase(word, "exit")) {
      burial.includeExit = true;
    } else {
      throw UsageError("--bury: " + Quoted(parts[i]) +
                       " is neither \"entrance\" nor \"exit\"; write SLOT[,entrance][,exit].");
    }
  }
  return burial;
}

}  // namespace pomvale::cli
