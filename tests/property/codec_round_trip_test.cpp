// For many generated images of both variants and every kind of target name: the file decodes
// back to the image, carries the trailer it was sealed with, and is accepted or refused rightly.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "codec/checksum.h"
#include "codec/decoder.h"
#include "codec/encoder.h"
#include "codec/support/byte_strings.h"
#include "codec/support/generated_images.h"
#include "support/reference_model.h"
#include "workflow/file_names.h"

namespace pomvale::test {
namespace {

// Samples() pairs fixed and seeded images with a save variant and a target path, and the fixture
// builds that list once for its tests. Each test encodes the samples through EncodeFile and looks
// at the files from another side: decoded and compared with the Model functions, walked packet by
// packet without the decoder, or handed to ValidateSave. A file is a series of packets followed by
// a four-byte little-endian trailer.
struct Target {
  const char* path;
  bool td4;
};

// The flags pin how a path is judged: td4 in a directory name does not count, letter case does not
// matter, and an extension that merely begins with td4, as in park.Td4x, counts too.
const std::array<Target, 8> kTargets = {{
    {"C:\\Games\\Quillstone\\Saves\\park1.SV4", false},
    {"/home/player/saves/park.sv4", false},
    {"park", false},
    {"C:\\saves.td4\\park", false},
    {"park.TD", false},
    {"park.TD4", true},
    {"/home/player/park.td4", true},
    {"park.Td4x", true},
}};

struct Sample {
  Bytes image;
  SaveVariant variant;
  Target target;
};

// EncodeSave works in place: the stream goes in holding the image and comes out holding the file.
// The path serves only to choose the trailer rule.
Bytes EncodeFile(const Bytes& image, const Target& target, SaveVariant variant) {
  MemoryStream stream(image);
  float progress = 0.0f;
  EncodeSave(stream, TrailerRuleFor(target.path, variant), progress, variant);
  return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

// Images whose files land on both sides of the 50-byte limit, then generated ones of any size.
std::vector<Bytes> Images() {
  // 45 bytes without a run take one control byte, 45 literals and the 4-byte trailer, 50 in all;
  // 46 give 51. The last image is forty times 125, the longest run one packet can hold.
  std::vector<Bytes> images = {{},
                               PairwiseDifferent(45, 0x30),
                               PairwiseDifferent(46, 0x30),
                               Repeated(4, 0x00),
                               Repeated(125 * 40, 0x55)};
  std::mt19937 rng(1234567);
  for (std::size_t i = 0; i < 1600; ++i) {
    std::size_t size = 0;
    // In each 40 images, one has 20000 to 49999 bytes, four have fewer than 80, and the other 35
    // fewer than 2500.
    switch (i % 40) {
      case 0:
        size = 20000 + rng() % 30000;
        break;
      case 1:
      case 2:
      case 3:
      case 4:
        size = rng() % 80;
        break;
      default:
        size = rng() % 2500;
        break;
    }
    images.push_back(GeneratedImage(rng, size));
  }
  return images;
}

std::vector<Sample> Samples() {
  std::vector<Sample> samples;
  std::size_t i = 0;
  for (Bytes& image : Images()) {
    // The variant changes every three samples and the target every sample, so 24 samples cover all
    // 16 pairs. Alternating the variant on every sample would tie each target to one variant,
    // since the number of targets is even.
    const SaveVariant variant = (i / 3) % 2 == 0 ? SaveVariant::kBase : SaveVariant::kExpansion;
    samples.push_back({std::move(image), variant, kTargets[i % kTargets.size()]});
    ++i;
  }
  return samples;
}

std::string Describe(const Sample& sample, std::size_t index) {
  return "sample " + std::to_string(index) + ": " + std::to_string(sample.image.size()) +
         " bytes, variant " + std::to_string(static_cast<int>(sample.variant)) + ", " +
         sample.target.path;
}

class CodecRoundTrip : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { samples_ = new std::vector<Sample>(Samples()); }
  static void TearDownTestSuite() {
    delete samples_;
    samples_ = nullptr;
  }
  static const std::vector<Sample>& AllSamples() { return *samples_; }

 private:
  static std::vector<Sample>* samples_;
};

std::vector<Sample>* CodecRoundTrip::samples_ = nullptr;

TEST_F(CodecRoundTrip, DecodingGivesBackTheImageAndTheWrittenTrailer) {
  for (std::size_t i = 0; i < AllSamples().size(); ++i) {
    const Sample& sample = AllSamples()[i];
    SCOPED_TRACE(Describe(sample, i));
    const Bytes file = EncodeFile(sample.image, sample.target, sample.variant);
    ASSERT_GE(file.size(), 4u);

    const Bytes expectedImage = ModelSealedImage(sample.image, sample.variant);
    const Bytes packets(file.begin(), file.end() - 4);
    const std::uint32_t written = ReadLittleEndian32(file, file.size() - 4);
    EXPECT_EQ(written, ModelTrailer(ModelOuterChecksum(packets),
                                    sample.target.td4 ? TrailerRule::kTrackDesign
                                                      : TrailerRuleOf(sample.variant)));

    MemoryStream stream(file);
    float progress = 0.5f;
    const std::uint32_t trailer = DecodeSave(stream, progress);
    EXPECT_TRUE(std::equal(stream.Bytes().begin(), stream.Bytes().end(), expectedImage.begin(),
                           expectedImage.end()));
    EXPECT_EQ(trailer, written);
    EXPECT_EQ(progress, 0.0f);

    // Summed while it is decoded, the image gives the model's inner checksum.
    MemoryStream summed(file);
    std::uint32_t inner = 0;
    EXPECT_EQ(DecodeSave(summed, progress, {}, inner), written);
    EXPECT_EQ(inner, ModelInnerChecksum(expectedImage));

    // Summed on the way by an open that checks the trailer afterwards, the file gives the
    // checksum that its trailer was made from.
    MemoryStream checked(file);
    const DecodedFile sums = DecodeSummingFile(checked, true);
    EXPECT_EQ(checked.Buffer(), summed.Buffer());
    EXPECT_EQ(sums.trailer, written);
    EXPECT_EQ(sums.outerChecksum, ModelOuterChecksum(packets));
    EXPECT_EQ(sums.innerChecksum, inner);

    // Saving what was opened writes the same file again.
    EXPECT_EQ(EncodeFile(expectedImage, sample.target, sample.variant), file);
    if (HasFailure()) return;
  }
}

TEST_F(CodecRoundTrip, PacketsStayWithinTheEncoderLimitsAndEndAtTheTrailer) {
  for (std::size_t i = 0; i < AllSamples().size(); ++i) {
    const Sample& sample = AllSamples()[i];
    SCOPED_TRACE(Describe(sample, i));
    const Bytes file = EncodeFile(sample.image, sample.target, sample.variant);
    const std::size_t end = file.size() - 4;
    std::size_t at = 0;
    std::size_t decodedBytes = 0;
    while (at < end) {
      const std::uint8_t control = file[at];
      ASSERT_TRUE(control <= 0x7C || control >= 0x84) << "control " << int{control} << " at " << at;
      if (control <= 0x7C) {
        // A literal packet holds control + 1 bytes after its control byte: 0x7C stands for 125
        // bytes and takes 126 in the file.
        decodedBytes += std::size_t{control} + 1;
        at += std::size_t{control} + 2;
      } else {
        // Read as signed, the control gives the run length: 0xFF is -1, so 2 copies, and 0x84 is
        // -124, so 125. The repeated byte is stored once.
        decodedBytes += 1 - static_cast<int>(static_cast<std::int8_t>(control));
        at += 2;
      }
    }
    // A last packet that ran into the trailer would leave the position beyond the end and fail
    // here.
    EXPECT_EQ(at, end);
    EXPECT_EQ(decodedBytes, sample.image.size());
    if (HasFailure()) return;
  }
}

TEST_F(CodecRoundTrip, OpeningAcceptsOrRefusesAsTheTargetAndSizeSay) {
  bool saw50 = false;
  bool saw51 = false;
  for (std::size_t i = 0; i < AllSamples().size(); ++i) {
    const Sample& sample = AllSamples()[i];
    SCOPED_TRACE(Describe(sample, i));
    const Bytes file = EncodeFile(sample.image, sample.target, sample.variant);
    saw50 = saw50 || file.size() == 50;
    saw51 = saw51 || file.size() == 51;
    std::optional<SaveVariant> expected = sample.variant;
    if (sample.target.td4 || file.size() <= 50) expected = std::nullopt;
    EXPECT_EQ(ValidateSave(file), expected) << file.size() << "-byte file";
    if (HasFailure()) return;
  }
  // Without a file of exactly 50 and one of 51 bytes, the loop would pass without having tested
  // the limit.
  EXPECT_TRUE(saw50);
  EXPECT_TRUE(saw51);
}

}  // namespace
}  // namespace pomvale::test
