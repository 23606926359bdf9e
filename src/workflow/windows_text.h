// UTF-8 text inside the program, UTF-16 at the Windows boundary: the conversions between them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pomvale {

// The UTF-16 form of `utf8`; nothing when `utf8` is not valid UTF-8 or holds a zero character,
// which no Windows name can.
std::optional<std::wstring> WideFromUtf8(std::string_view utf8);

// The UTF-8 form of `wide`; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromWide(std::wstring_view wide);

// The system's own sentence for a Windows error code, without its line ending.
std::string SystemReason(unsigned long code);

}  // namespace pomvale
