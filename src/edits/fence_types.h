// Fence-type codes: their names as the window's two fence lists give them, and the four fields
// of a fence element that hold them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "park/tile_element.h"

namespace pomvale {

// A fence-type field holds six bits.
inline constexpr std::int32_t kFenceTypeCount = 64;
inline constexpr int kFenceFields = 4;

// The window's two fence lists: plain fence types 0 to 8, and their gated twins 16 higher.
inline constexpr int kFenceListEntries = 9;
inline constexpr int kGatedFenceOffset = 16;

// The name of a fence-type code as the fence lists give it ("hedge", "hedge with gate"), or
// "fence type N" for a code that is in neither list.
std::string FenceTypeName(int code);

// The four fence-type fields of a fence element, in field order.
std::array<int, kFenceFields> FenceTypesOf(const TTileElement& fence);

}  // namespace pomvale
