// The outer and inner checksums of save files, the acceptance rule and the trailer rule.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "codec/save_variant.h"

namespace pomvale {

// Outer checksum over a byte region: add into the low byte without carry, then rotate left 3.
// Empty regions give 0.
[[nodiscard]] std::uint32_t OuterChecksum(std::span<const std::uint8_t> region);

// Inner checksum of an image: seed 49, rotate left 13, then add, over bytes 0 to N - 5.
// Images of four bytes or fewer give 49.
[[nodiscard]] std::uint32_t InnerChecksumOf(std::span<const std::uint8_t> image);

// Reads the four bytes at `offset` little-endian; bytes beyond the span read as zero.
[[nodiscard]] std::uint32_t ReadLittleEndian32(std::span<const std::uint8_t> bytes,
                                               std::size_t offset);

// Accepts a complete file held in memory when it is over 50 bytes and its trailer is the
// outer checksum of the rest plus one of the two addends; returns the variant that matched,
// or nothing for a refused file.
[[nodiscard]] std::optional<SaveVariant> ValidateSave(std::span<const std::uint8_t> file);

// The variant whose addend makes `trailer` of a file whose bytes before it have `outerChecksum`,
// or nothing when neither does.
[[nodiscard]] std::optional<SaveVariant> VariantSealedBy(std::uint32_t outerChecksum,
                                                         std::uint32_t trailer);

// How the trailer of a file being written is made from the outer checksum of its packets.
enum class TrailerRule : std::uint8_t {
  kBase,         // checksum + the base addend
  kExpansion,    // checksum + the expansion addend
  kTrackDesign,  // checksum - the base addend, which no open accepts
};

// The rule that seals a save of `variant` so that an open accepts it as that variant.
constexpr TrailerRule TrailerRuleOf(SaveVariant variant) {
  return variant == SaveVariant::kExpansion ? TrailerRule::kExpansion : TrailerRule::kBase;
}

// The trailer for a file being written, by `rule`.
[[nodiscard]] std::uint32_t MakeTrailer(std::uint32_t checksum, TrailerRule rule);

}  // namespace pomvale
