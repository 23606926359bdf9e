// Checksum arithmetic is unsigned 32-bit and wraps; the add step never carries out of the low byte.
#include "codec/checksum.h"

#include "codec/checksum_steps.h"

namespace pomvale {

// Turns the step functions into whole-region sums and ties the outer one to the trailer in both
// directions. ValidateSave sums all but the last four bytes and learns the variant from the addend
// that closes the gap to the trailer, while MakeTrailer applies the addend when a file is written.
std::uint32_t OuterChecksum(std::span<const std::uint8_t> region) {
  return checksum_steps::ContinueOuter(0, region.data(), region.size());
}

std::uint32_t InnerChecksumOf(std::span<const std::uint8_t> image) {
  // Also keeps the unsigned subtraction below from wrapping to a huge length.
  if (image.size() <= kTrailerSize) return kInnerSeed;
  return checksum_steps::ContinueInner(kInnerSeed, image.data(), image.size() - kTrailerSize);
}

std::uint32_t ReadLittleEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // A decoder's last run can take one trailer byte as its data, leaving three here; the top byte
    // then stays 0.
    if (offset + i < bytes.size())
      value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
  }
  return value;
}

std::optional<SaveVariant> ValidateSave(std::span<const std::uint8_t> file) {
  if (file.size() <= kLargestInvalidFileSize) return std::nullopt;
  const std::uint32_t trailer = ReadLittleEndian32(file, file.size() - kTrailerSize);
  return VariantSealedBy(OuterChecksum(file.first(file.size() - kTrailerSize)), trailer);
}

std::optional<SaveVariant> VariantSealedBy(std::uint32_t outerChecksum, std::uint32_t trailer) {
  if (outerChecksum + kBaseAddend == trailer) return SaveVariant::kBase;
  if (outerChecksum + kExpansionAddend == trailer) return SaveVariant::kExpansion;
  return std::nullopt;
}

std::uint32_t MakeTrailer(std::uint32_t checksum, TrailerRule rule) {
  switch (rule) {
    case TrailerRule::kBase:
      return checksum + kBaseAddend;
    case TrailerRule::kExpansion:
      return checksum + kExpansionAddend;
    case TrailerRule::kTrackDesign:
      return checksum - kBaseAddend;
  }
  // Reached only by a value outside the three enumerators, which is sealed like a base save.
  return checksum + kBaseAddend;
}

}  // namespace pomvale
