// The water level field of a surface and the rule by which the water table edit floods land.
#pragma once

#include <algorithm>
#include <cstdint>

#include "park/tile_element.h"

namespace pomvale {

// Bits 0 to 4 of a surface's byte 5; 0 means no water.
inline constexpr std::uint8_t kWaterLevelMask = 0x1F;
inline constexpr std::int32_t kHighestWaterLevel = 31;
inline constexpr std::int32_t kHeightUnitsPerWaterLevel = 4;

inline std::uint8_t WaterLevelOf(const TTileElement& surface) {
  return surface.bytes[5] & kWaterLevelMask;
}

// The level as the five-bit field takes it: a level below 0 floods nothing, one above 31 is 31.
constexpr std::int32_t HeldWaterLevel(std::int32_t level) {
  return std::clamp<std::int32_t>(level, 0, kHighestWaterLevel);
}

// Whether a water table at `level` puts water on this surface: its base height lies below four
// height units per level.
inline bool WaterTableFloods(const TTileElement& surface, std::int32_t level) {
  return static_cast<std::int32_t>(surface.BaseHeight()) <
         HeldWaterLevel(level) * kHeightUnitsPerWaterLevel;
}

}  // namespace pomvale
