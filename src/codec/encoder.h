// EncodeSave: packs a decoded image into run-length packets and seals it with a trailer.
#pragma once

#include <cstdint>
#include "codec/checksum.h"
#include "codec/memory_stream.h"
#include "codec/progress.h"
#include "codec/save_variant.h"

namespace pomvale {

// Longest run and literal that the encoder writes (the format allows 127 and 128).
inline constexpr int kLongestEncodedPacket = 125;
// After every 10001 input bytes `progress` is set and the hook is called.
inline constexpr int kBytesPerEncodeReport = 10001;

// Replaces the image in `image` by the complete file: packets, then the trailer that MakeTrailer
// gives by `trailer`. For an expansion save (`variant`) the inner checksum is stored in the
// image's last four bytes first. `progress` keeps the last fraction reported.
void EncodeSave(MemoryStream& image, TrailerRule trailer, float& progress, SaveVariant variant,
                const ProgressHook& hook = {});

}  // namespace pomvale
