// DecodeSave: expands the run-length packets of a save file into the decoded image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "codec/memory_stream.h"
#include "codec/progress.h"
#include "codec/save_variant.h"

namespace pomvale {

// Packets begun before the report are counted; after every 5001 packets `progress` is set to the
// input position over the input size and `hook` is called.
inline constexpr int kPacketsPerDecodeReport = 5001;

// Replaces the complete file in `saveData` by its decoded image (position at the end) and returns
// the four bytes after the last packet, read as the trailer; `progress` ends at 0. Controls 0x80
// and 0x81 repeat their byte 129 and 128 times. Nothing outside the file is read: a packet cut
// short by the end of the file yields only the bytes that exist, and trailer bytes past the end
// read as 0.
std::uint32_t DecodeSave(MemoryStream& saveData, float& progress, const ProgressHook& hook = {});

// DecodeSave that also sets `innerChecksum` to InnerChecksumOf the image it makes, summed as the
// packets are written: a run of zeros only turns the sum, and the steps run beside the copying
// instead of in a second pass over the image.
std::uint32_t DecodeSave(MemoryStream& saveData, float& progress, const ProgressHook& hook,
                         std::uint32_t& innerChecksum);

// The size of the image that DecodeSave makes of `file`, found from the control bytes alone, so
// that a caller can refuse an image too large to hold before it is made.
[[nodiscard]] std::size_t DecodedImageSize(std::span<const std::uint8_t> file);

// The largest image that any file of `fileSize` bytes decodes to: a run of 129 for every two
// bytes before the trailer (a last control byte may take its data byte from the trailer). A file
// whose bound is within a limit is held to it without DecodedImageSize's pass over the file.
[[nodiscard]] constexpr std::size_t LargestDecodedSize(std::size_t fileSize) {
  constexpr std::size_t kLongestRun = 129;
  const std::size_t packetArea = fileSize > kTrailerSize ? fileSize - kTrailerSize : 0;
  return (packetArea + 1) / 2 * kLongestRun;
}

}  // namespace pomvale
