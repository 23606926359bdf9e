// A slow, byte-at-a-time codec written straight from the format's rules, to check the real one by.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "codec/checksum.h"
#include "codec/memory_stream.h"
#include "codec/progress.h"
#include "codec/save_variant.h"

namespace pomvale::test {

// Outer sum: add into the low byte without carry, then rotate left by 3.
std::uint32_t ReferenceOuterChecksum(std::span<const std::uint8_t> bytes);

// Inner sum over all but the last four bytes: seed 49, rotate left by 13, then add.
std::uint32_t ReferenceInnerChecksum(std::span<const std::uint8_t> image);

// Trailer for a written file: checksum + 108156 (base), + 110001 (expansion) or - 108156 (TD4).
std::uint32_t ReferenceMakeTrailer(std::uint32_t checksum, TrailerRule rule);

// The image with its last four bytes replaced by the inner checksum (unchanged below 4 bytes).
std::vector<std::uint8_t> WithInnerChecksum(std::vector<std::uint8_t> image);

// The three-state scanner, one ReadByte per input byte and one WriteByte per output byte.
void ReferenceEncodeSave(MemoryStream& image, TrailerRule trailer, float& progress,
                         SaveVariant variant, const ProgressHook& hook);

// The packet loop, one ReadByte at a time. Controls 0x80 and 0x81 give 129 and 128 copies,
// bytes past the end of the file are neither read nor appended, and trailer bytes past the end
// read as zero.
void ReferenceDecodeSave(MemoryStream& saveData, std::uint32_t& trailer, float& progress,
                         const ProgressHook& hook);

}  // namespace pomvale::test
