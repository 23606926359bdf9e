// Fuzz target: the decoder alone, held to the byte-at-a-time model on any file.
//
// The decoded image, the trailer, the final position and progress, how often the hook is called,
// the size that DecodedImageSize foretells and the sums taken on the way must all match the model.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "codec/decoder.h"
#include "codec/memory_stream.h"
#include "require.h"
#include "support/reference_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pomvale;
  const std::span<const std::uint8_t> file(data, size);
  const test::ModelDecoded model = test::ModelDecode(file);

  POMVALE_REQUIRE(DecodedImageSize(file) == model.image.size());

  MemoryStream stream(std::vector<std::uint8_t>(file.begin(), file.end()));
  // A position left anywhere, even past the end, must not matter.
  stream.Seek(size * 2 + 3);
  float progress = 0.75f;
  std::size_t reports = 0;
  float lastReport = 0.0f;
  const std::uint32_t trailer = DecodeSave(stream, progress, [&] {
    POMVALE_REQUIRE(progress > lastReport && progress <= 1.0f);
    lastReport = progress;
    ++reports;
  });
  POMVALE_REQUIRE(stream.Buffer() == model.image);
  POMVALE_REQUIRE(stream.Position() == model.image.size());
  POMVALE_REQUIRE(trailer == model.trailer);
  POMVALE_REQUIRE(progress == 0.0f);
  POMVALE_REQUIRE(reports == model.packets / kPacketsPerDecodeReport);

  // The decode that sums the file on the way makes the same image and the file's outer checksum.
  const std::size_t packetArea = size > kTrailerSize ? size - kTrailerSize : 0;
  for (const bool sumImage : {false, true}) {
    MemoryStream checked(std::vector<std::uint8_t>(file.begin(), file.end()));
    const DecodedFile sums = DecodeSummingFile(checked, sumImage);
    POMVALE_REQUIRE(checked.Buffer() == model.image);
    POMVALE_REQUIRE(sums.trailer == model.trailer);
    POMVALE_REQUIRE(sums.outerChecksum == test::ModelOuterChecksum(file.first(packetArea)));
    POMVALE_REQUIRE(!sumImage || sums.innerChecksum == test::ModelInnerChecksum(model.image));
  }
  return 0;
}
