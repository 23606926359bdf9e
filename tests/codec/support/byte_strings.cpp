// Byte helpers for the codec tests.
#include "codec/support/byte_strings.h"

#include <stdexcept>
#include <string>

namespace pomvale::test {

namespace {

// Turns hex text, fill values, counting sequences, lists of parts and 32-bit integers into byte
// vectors for tests. No state is kept between calls. Bad hex text ends in std::invalid_argument,
// either at the first character that is neither a digit nor a space or after the last one when a
// digit is left without a partner.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument(std::string("not a hex digit: ") + c);
}

}  // namespace

Bytes Hex(std::string_view text) {
  Bytes bytes;
  // -1 means that no first digit is waiting. Spaces leave it alone, so "F E" also gives 0xFE.
  int high = -1;
  for (const char c : text) {
    if (c == ' ') continue;
    const int digit = HexDigit(c);
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<std::uint8_t>(high * 16 + digit));
      high = -1;
    }
  }
  if (high >= 0) throw std::invalid_argument("odd number of hex digits");
  return bytes;
}

Bytes Repeated(std::size_t count, std::uint8_t value) {
  return Bytes(count, value);
}

Bytes PairwiseDifferent(std::size_t count, std::uint8_t first) {
  Bytes bytes(count);
  // The cast wraps the sum: first 0xFE with count 4 gives FE, FF, 00, 01.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(first + i);
  return bytes;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

Bytes LittleEndian32(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
          static_cast<std::uint8_t>((value >> 16) & 0xFF),
          static_cast<std::uint8_t>((value >> 24) & 0xFF)};
}

}  // namespace pomvale::test
