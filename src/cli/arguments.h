// Parsing of the values that pomvale-cli's options take: numbers, fence types and ride burials.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "edits/fence_types.h"
#include "edits/water_table.h"

namespace pomvale::cli {

// A plain decimal number from `lowest` to `highest` (neither negative); nothing for signs, spaces,
// other characters or values out of range.
std::optional<int> ParseNumber(std::string_view text, int lowest, int highest);

// A fence-type code 0 to 63, or a name from the window's fence lists in any case ("hedge" is 1,
// "hedge with gate" is 17); nothing for anything else.
std::optional<int> ParseFenceType(std::string_view text);

struct FenceConversion {
  int sourceType = 0;
  int destType = 0;
};

// "SOURCE:DEST", each side a fence type as ParseFenceType reads it. Throws UsageError.
FenceConversion ParseFenceConversion(std::string_view text);

// A water level 0 to 31. Throws UsageError.
int ParseWaterLevel(std::string_view text);

inline constexpr int kHighestRideSlot = 254;

struct Burial {
  std::uint8_t rideSlot = 0;
  bool includeEntrance = false;
  bool includeExit = false;
};

// "SLOT[,entrance][,exit]" with SLOT 0 to 254; the words in any order and case. Throws UsageError.
Burial ParseBurial(std::string_view text);

}  // namespace pomvale::cli
