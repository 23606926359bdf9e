// DecodeSave: expands the run-length packets of a save file into the decoded image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "codec/memory_stream.h"
#include "codec/progress.h"

namespace pomvale {

// Packets begun before the report are counted; after every 5001 packets `progress` is set to the
// input position over the input size and `hook` is called.
inline constexpr int kPacketsPerDecodeReport = 5001;

// Replaces the complete file in `saveData` by its decoded image (position at the end) and reads the
// four bytes after the last packet into `trailer`; `progress` ends at 0. Controls 0x80 and 0x81
// repeat their byte 129 and 128 times. Nothing outside the file is read: a packet cut short by
// the end of the file yields only the bytes that exist, and trailer bytes past the end read as 0.
void DecodeSave(MemoryStream& saveData, std::uint32_t& trailer, float& progress,
                const ProgressHook& hook = {});

// The size of the image that DecodeSave makes of `file`, found from the control bytes alone, so
// that a caller can refuse an image too large to hold before it is made.
std::size_t DecodedImageSize(std::span<const std::uint8_t> file);

}  // namespace pomvale
