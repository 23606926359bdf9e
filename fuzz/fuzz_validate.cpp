// Fuzz target: the checksums, the acceptance rule and the trailer and extension rules, held to
// the plain model.
//
// Input: byte 0 bit 0 picks the variant and bits 1 to 4 the length of the target path that
// follows; the remaining bytes are the file. The file is judged as it stands, and then sealed
// as its packet area with the trailer that the target's rule gives.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/checksum.h"
#include "require.h"
#include "support/reference_model.h"
#include "workflow/file_names.h"

namespace {

using namespace pomvale;

std::uint32_t ModelTrailer(std::uint32_t checksum, SaveVariant variant, const std::string& path) {
  if (test::ModelIsTd4Target(path)) return checksum - kBaseAddend;
  return checksum + (variant == SaveVariant::kExpansion ? kExpansionAddend : kBaseAddend);
}

void RequireChecksumsAgree(const std::vector<std::uint8_t>& file) {
  const std::span<const std::uint8_t> bytes(file);
  const std::uint32_t whole = test::ModelOuterChecksum(bytes);
  POMVALE_REQUIRE(OuterChecksum(bytes) == whole);
  POMVALE_REQUIRE(InnerChecksumOf(bytes) == test::ModelInnerChecksum(bytes));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const SaveVariant variant = (data[0] & 1) != 0 ? SaveVariant::kExpansion : SaveVariant::kBase;
  const std::size_t pathLength = std::min<std::size_t>((data[0] >> 1) & 0x0F, size - 1);
  const std::string path(reinterpret_cast<const char*>(data + 1), pathLength);
  std::vector<std::uint8_t> file(data + 1 + pathLength, data + size);

  RequireChecksumsAgree(file);
  const std::optional<SaveVariant> verdict = test::ModelValidate(file);
  POMVALE_REQUIRE(ValidateSave(std::span<const std::uint8_t>(file)) == verdict);

  const std::string extension = TargetExtension(path);
  POMVALE_REQUIRE(extension.size() <= 3);
  POMVALE_REQUIRE((extension == "TD4") == test::ModelIsTd4Target(path));
  POMVALE_REQUIRE(std::none_of(extension.begin(), extension.end(),
                               [](char c) { return c >= 'a' && c <= 'z'; }));

  // Sealed by the rule, the file opens as its variant unless it is too short or a TD4 target.
  const std::uint32_t checksum = test::ModelOuterChecksum(file);
  const std::uint32_t trailer = MakeTrailer(checksum, TrailerRuleFor(path, variant));
  POMVALE_REQUIRE(trailer == ModelTrailer(checksum, variant, path));
  for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(trailer >> (8 * i)));
  POMVALE_REQUIRE(ReadLittleEndian32(file, file.size() - 4) == trailer);
  const bool opens = file.size() > kLargestInvalidFileSize && !test::ModelIsTd4Target(path);
  const std::optional<SaveVariant> sealed = ValidateSave(std::span<const std::uint8_t>(file));
  POMVALE_REQUIRE(sealed == (opens ? std::optional(variant) : std::nullopt));
  return 0;
}
