// The realistic generated demo park: about 2 MB decoded, every tile populated.
#pragma once

#include <cstdint>
#include <vector>

#include "codec/save_variant.h"
#include "support/park_builder.h"

namespace pomvale::test {

// Ride slots of the demo park that tests and the README refer to.
inline constexpr std::uint8_t kDemoCoasterSlot = 0;

// The demo park's builder: double-wide tarmac paths, vandalised path objects, fences of several
// types, a Sphinx and a mine shaft, rides with track, entrances and exits, custom names. The
// same every time (fixed seed).
ParkBuilder DemoParkBuilder();

std::vector<std::uint8_t> DemoParkImage();
std::vector<std::uint8_t> DemoParkSave(SaveVariant variant = SaveVariant::kExpansion);

}  // namespace pomvale::test
