// The element codes the edits look for, so that describing an element reads them from here.
#pragma once

#include <cstdint>

namespace pomvale {

// Path type, byte 4 of a path element.
inline constexpr std::uint8_t kTarmacPath = 16;
inline constexpr std::uint8_t kRoad = 64;

// Large scenery type, byte 4 of a large scenery element.
inline constexpr std::uint8_t kSphinx = 2;
inline constexpr std::uint8_t kMineShaft = 9;

// Path object code, the low nibble of byte 5; codes from 8 up are the vandalised ones.
inline constexpr std::uint8_t kObjectCodeMask = 0x0F;
inline constexpr std::uint8_t kFirstVandalisedCode = 8;

// Byte 4 of an entrance element that belongs to a ride.
inline constexpr std::uint8_t kRideEntranceKind = 0;
inline constexpr std::uint8_t kRideExitKind = 1;

}  // namespace pomvale
