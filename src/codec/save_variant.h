// SaveVariant: which game wrote a save, told apart by the trailer's addend.
#pragma once

#include <cstdint>

namespace pomvale {

enum class SaveVariant : std::uint8_t { kBase = 0, kExpansion = 1 };

inline constexpr std::uint32_t kBaseAddend = 108156;
inline constexpr std::uint32_t kExpansionAddend = 110001;
inline constexpr std::uint32_t kInnerSeed = 49;
// Files of this many bytes or fewer are refused before any checksum is computed.
inline constexpr std::size_t kLargestInvalidFileSize = 50;
inline constexpr std::size_t kTrailerSize = 4;

}  // namespace pomvale
