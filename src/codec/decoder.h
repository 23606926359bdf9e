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

// What DecodeSummingFile gives beside the image.
struct DecodedFile {
  std::uint32_t trailer = 0;        // the four bytes after the last packet, as DecodeSave gives
  std::uint32_t outerChecksum = 0;  // OuterChecksum of the file's bytes before its last four
  std::uint32_t innerChecksum = 0;  // InnerChecksumOf the image, when it was asked for
};

// DecodeSave for a caller that shows no progress and has not checked the file's trailer yet,
// with the outer checksum that the check takes summed on the way: its chain of steps is serial,
// and beside the packets it runs in their time instead of in a pass of its own. The caller checks
// the trailer afterwards and drops the image of a refused file. With `sumImage`, the image's
// inner checksum is summed as well.
[[nodiscard]] DecodedFile DecodeSummingFile(MemoryStream& saveData, bool sumImage);

// The size of the image that DecodeSave makes of `file`, found from the control bytes alone, so
// that a caller can refuse an image too large to hold before it is made.
[[nodiscard]] std::size_t DecodedImageSize(std::span<const std::uint8_t> file);

// The most bytes one packet gives: a run of 129 (control 0x80).
inline constexpr std::size_t kLongestRun = 129;

// The largest image that any file of `fileSize` bytes decodes to: a run of 129 for every two
// bytes before the trailer (a last control byte may take its data byte from the trailer). A file
// whose bound is within a limit is held to it without DecodedImageSize's pass over the file.
[[nodiscard]] constexpr std::size_t LargestDecodedSize(std::size_t fileSize) {
  const std::size_t packetArea = fileSize > kTrailerSize ? fileSize - kTrailerSize : 0;
  return (packetArea + 1) / 2 * kLongestRun;
}

}  // namespace pomvale
