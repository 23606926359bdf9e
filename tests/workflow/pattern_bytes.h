// PatternBytes: recognisable file contents that the file-layer tests and the save helper share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pomvale::test {

inline std::vector<std::uint8_t> PatternBytes(std::size_t size, std::uint8_t seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 31);
  return bytes;
}

}  // namespace pomvale::test
