// UTF-8 and UTF-16 conversions through the system's own converters, and its error sentences.
#include "workflow/windows_text.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <climits>

namespace pomvale {

std::optional<std::wstring> WideFromUtf8(std::string_view utf8) {
  // An empty string is answered here because MultiByteToWideChar fails on a length of zero, which
  // would turn an empty name into nullopt. Callers that need a real name test for empty
  // themselves.
  if (utf8.empty()) return std::wstring();
  if (utf8.size() > static_cast<std::size_t>(INT_MAX) ||
      utf8.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  const int length = static_cast<int>(utf8.size());
  // With no output buffer the call only counts UTF-16 units. The length is passed explicitly, so
  // no terminator is counted: the two bytes of "é" give 1.
  const int needed =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
  if (needed <= 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, wide.data(),
                          needed) != needed) {
    return std::nullopt;
  }
  return wide;
}

std::string Utf8FromWide(std::wstring_view wide) {
  // A failed conversion also gives an empty string, so the caller cannot tell it from empty input.
  if (wide.empty() || wide.size() > static_cast<std::size_t>(INT_MAX)) return std::string();
  const int length = static_cast<int>(wide.size());
  const int needed =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::string();
  std::string utf8(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), needed, nullptr, nullptr);
  return utf8;
}

std::string SystemReason(unsigned long code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "Windows error " + std::to_string(code) + ".";
  std::wstring_view sentence(text, length);
  // Only the view is shortened. The text pointer stays as the system returned it, as LocalFree
  // needs.
  while (!sentence.empty() &&
         (sentence.back() == L'\r' || sentence.back() == L'\n' || sentence.back() == L' ')) {
    sentence.remove_suffix(1);
  }
  // The sentence points into the system's buffer, so it has to be converted before that buffer is
  // freed.
  std::string reason = Utf8FromWide(sentence);
  LocalFree(text);
  return reason;
}

}  // namespace pomvale
