// Fuzz target: the encoder on arbitrary images and target names, held to the plain model and to
// the decoder.
//
// Input: byte 0 bit 0 picks the variant and bits 1 to 4 the length of the target path that
// follows; the remaining bytes are the image.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/checksum.h"
#include "codec/decoder.h"
#include "codec/encoder.h"
#include "codec/memory_stream.h"
#include "require.h"
#include "support/reference_model.h"
#include "workflow/file_names.h"

namespace {

using pomvale::MemoryStream;
using pomvale::SaveVariant;
namespace test = pomvale::test;

std::uint32_t TrailerOf(std::span<const std::uint8_t> file) {
  const std::size_t at = file.size() - 4;
  return static_cast<std::uint32_t>(file[at]) | static_cast<std::uint32_t>(file[at + 1]) << 8 |
         static_cast<std::uint32_t>(file[at + 2]) << 16 |
         static_cast<std::uint32_t>(file[at + 3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const SaveVariant variant = (data[0] & 1) != 0 ? SaveVariant::kExpansion : SaveVariant::kBase;
  const std::size_t pathLength = std::min<std::size_t>((data[0] >> 1) & 0x0F, size - 1);
  const std::string path(reinterpret_cast<const char*>(data + 1), pathLength);
  const std::span<const std::uint8_t> image(data + 1 + pathLength, size - 1 - pathLength);

  MemoryStream stream(std::vector<std::uint8_t>(image.begin(), image.end()));
  float progress = 0.0f;
  std::size_t reports = 0;
  float lastReport = 0.0f;
  pomvale::EncodeSave(stream, pomvale::TrailerRuleFor(path, variant), progress, variant, [&] {
    POMVALE_REQUIRE(progress > lastReport && progress <= 1.0f);
    lastReport = progress;
    ++reports;
  });
  const std::span<const std::uint8_t> file = stream.Bytes();
  POMVALE_REQUIRE(stream.Position() == file.size());
  POMVALE_REQUIRE(reports == image.size() / pomvale::kBytesPerEncodeReport);

  // The packets are exactly the scanner's over the image with its inner field refreshed, and the
  // trailer seals them by the target's rule.
  const std::vector<std::uint8_t> sealed = test::ModelSealedImage(image, variant);
  const std::vector<std::uint8_t> packets = test::ModelEncodePackets(sealed);
  POMVALE_REQUIRE(file.size() == packets.size() + 4);
  POMVALE_REQUIRE(std::equal(packets.begin(), packets.end(), file.begin()));
  const std::uint32_t checksum = test::ModelOuterChecksum(packets);
  const bool td4 = test::ModelIsTd4Target(path);
  const std::uint32_t addend =
      variant == SaveVariant::kExpansion ? pomvale::kExpansionAddend : pomvale::kBaseAddend;
  const std::uint32_t trailer = td4 ? checksum - pomvale::kBaseAddend : checksum + addend;
  POMVALE_REQUIRE(TrailerOf(file) == trailer);

  // Decoding gives back the image as it was packed, and the trailer that was written.
  const test::ModelDecoded modelDecoded = test::ModelDecode(file);
  POMVALE_REQUIRE(modelDecoded.endsAtTrailer);
  POMVALE_REQUIRE(modelDecoded.image == sealed);
  MemoryStream decoded(std::vector<std::uint8_t>(file.begin(), file.end()));
  const std::uint32_t decodedTrailer = pomvale::DecodeSave(decoded, progress);
  POMVALE_REQUIRE(decoded.Buffer() == sealed);
  POMVALE_REQUIRE(decodedTrailer == trailer);
  POMVALE_REQUIRE(progress == 0.0f);

  // The file opens again exactly when it is long enough and was not written under the TD4 rule.
  const std::optional<SaveVariant> accepted = pomvale::ValidateSave(file);
  if (file.size() > pomvale::kLargestInvalidFileSize && !td4) {
    POMVALE_REQUIRE(accepted == variant);
  } else {
    POMVALE_REQUIRE(!accepted.has_value());
  }
  return 0;
}
