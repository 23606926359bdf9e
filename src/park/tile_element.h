// TTileElement: one 8-byte element of a tile's list, and the element type codes.
#pragma once

#include <array>
#include <cstdint>

namespace pomvale {

// Holds a tile element as its eight raw bytes, with accessors that read the type, the end flag and
// two heights from the first four.
inline constexpr std::uint8_t kElementTypeMask = 0x3C;
inline constexpr std::uint8_t kLastElementFlag = 0x80;

inline constexpr std::uint8_t etSurface = 0x00;
inline constexpr std::uint8_t etPath = 0x04;
inline constexpr std::uint8_t etTrack = 0x08;
inline constexpr std::uint8_t etEntrance = 0x10;
inline constexpr std::uint8_t etFence = 0x14;
inline constexpr std::uint8_t etLargeScenery = 0x18;

struct TTileElement {
  std::array<std::uint8_t, 8> bytes;

  // The type bits are not shifted down, so they compare directly with the et codes: a first byte
  // of 0x47 gives 0x04, etPath.
  std::uint8_t Type() const { return bytes[0] & kElementTypeMask; }
  bool IsLast() const { return (bytes[1] & kLastElementFlag) != 0; }
  std::uint8_t BaseHeight() const { return bytes[2]; }
  std::uint8_t ClearanceHeight() const { return bytes[3]; }

  friend bool operator==(const TTileElement&, const TTileElement&) = default;
};
// Elements are copied to and from the image as raw bytes, so padding would shift every later one.
static_assert(sizeof(TTileElement) == 8);

}  // namespace pomvale
