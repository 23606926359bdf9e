// WritePng: encodes a map picture as PNG bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/map_render.h"

namespace pomvale {

// The picture as a complete 8-bit RGB PNG file; false with `error` set when encoding fails.
bool EncodePng(const MapPicture& picture, std::vector<std::uint8_t>& png, std::string& error);

}  // namespace pomvale
