// Small helpers that spell test bytes: hex text, repeated bytes, pairwise different bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace pomvale::test {

using Bytes = std::vector<std::uint8_t>;

// "FE 61 0a" -> {0xFE, 0x61, 0x0A}; spaces are ignored. Throws std::invalid_argument on bad text.
Bytes Hex(std::string_view text);

// `count` copies of `value`.
Bytes Repeated(std::size_t count, std::uint8_t value);

// `count` bytes first, first + 1, ... (wrapping at 256), so no two neighbours are equal.
Bytes PairwiseDifferent(std::size_t count, std::uint8_t first = 0x01);

Bytes Join(std::initializer_list<Bytes> parts);

// The four bytes of `value`, little-endian.
Bytes LittleEndian32(std::uint32_t value);

}  // namespace pomvale::test
