// The codec against the byte-at-a-time reference on many generated images and packet files:
// the same bytes, the same trailer and the same progress reports.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "codec/checksum.h"
#include "codec/decoder.h"
#include "codec/encoder.h"
#include "codec/support/byte_strings.h"
#include "codec/support/generated_images.h"
#include "support/reference_model.h"

namespace pomvale::test {
namespace {

// Feeds the same input to the codec and to the reference model and requires equal outcomes. Run
// sets up the stream, fraction and hook alike for both sides and collects what they leave in an
// Outcome; four thin wrappers put the encoder or decoder of each side into it. ExpectSameOutcome
// then compares the two results. The inputs are random but seeded, apart from one test that goes
// through short files exhaustively, and the last test builds files whose images are several
// megabytes long.
struct Outcome {
  Bytes bytes;
  std::uint32_t trailer = 0;
  float progress = 0.0f;
  std::size_t position = 0;
  std::vector<float> reports;
};

// The codec is a callable that works on the stream in place and writes its results into outcome.
// The position starts in the middle of the input and the fraction at 0.5, so a side that fails to
// rewind, or treats the fraction differently, stands out.
template <typename Codec>
Outcome Run(const Bytes& input, Codec&& codec) {
  Outcome outcome;
  MemoryStream stream(input);
  stream.Seek(input.size() / 2);
  outcome.progress = 0.5f;
  const ProgressHook hook = [&outcome] { outcome.reports.push_back(outcome.progress); };
  codec(stream, outcome, hook);
  outcome.bytes.assign(stream.Bytes().begin(), stream.Bytes().end());
  outcome.position = stream.Position();
  return outcome;
}

// The ASSERT guards the loop's indexing but returns from this helper alone, so the calling test
// goes on unless it checks for failure itself.
void ExpectSameOutcome(const Outcome& actual, const Outcome& expected) {
  EXPECT_EQ(actual.bytes, expected.bytes);
  EXPECT_EQ(actual.trailer, expected.trailer);
  EXPECT_EQ(actual.position, expected.position);
  EXPECT_FLOAT_EQ(actual.progress, expected.progress);
  ASSERT_EQ(actual.reports.size(), expected.reports.size());
  for (std::size_t k = 0; k < actual.reports.size(); ++k) {
    EXPECT_FLOAT_EQ(actual.reports[k], expected.reports[k]) << "report " << k;
  }
}

// Leaves outcome.trailer at 0, as the reference wrapper does; the trailer an encoder writes is
// compared as part of the bytes.
Outcome EncodeWithCodec(const Bytes& image, TrailerRule trailer, SaveVariant variant) {
  return Run(image, [&](MemoryStream& stream, Outcome& outcome, const ProgressHook& hook) {
    EncodeSave(stream, trailer, outcome.progress, variant, hook);
  });
}

Outcome EncodeWithReference(const Bytes& image, TrailerRule trailer, SaveVariant variant) {
  return Run(image, [&](MemoryStream& stream, Outcome& outcome, const ProgressHook& hook) {
    ModelEncodeSave(stream, trailer, outcome.progress, variant, hook);
  });
}

Outcome DecodeWithCodec(const Bytes& file) {
  return Run(file, [](MemoryStream& stream, Outcome& outcome, const ProgressHook& hook) {
    outcome.trailer = DecodeSave(stream, outcome.progress, hook);
  });
}

// The model hands the trailer back through a parameter, while DecodeSave returns it; the wrappers
// bring both into the same field.
Outcome DecodeWithReference(const Bytes& file) {
  return Run(file, [](MemoryStream& stream, Outcome& outcome, const ProgressHook& hook) {
    ModelDecodeSave(stream, outcome.trailer, outcome.progress, hook);
  });
}

const std::array<TrailerRule, 3> kTrailerRules = {TrailerRule::kBase, TrailerRule::kExpansion,
                                                  TrailerRule::kTrackDesign};

// Mostly small images, where every packet boundary counts, and a few past the progress steps.
std::size_t DrawSize(std::mt19937& rng, std::size_t index) {
  // Sizes here are 20000 to 44999, for one index in fifty. Those indexes, 49, 99 and so on, are
  // odd, so the encoder test pairs them with the expansion variant and the decoder test with
  // encoded files.
  if (index % 50 == 49) return 20000 + rng() % 25000;
  return rng() % 1500;
}

TEST(ReferenceComparison, EncoderWritesWhatTheScannerTableGives) {
  std::mt19937 rng(7);
  for (std::size_t i = 0; i < 600; ++i) {
    const Bytes image = GeneratedImage(rng, DrawSize(rng, i));
    // The variant changes with i % 2 and the trailer rule with i % 3, so six images in a row cover
    // the six combinations, and 600 images cover each one 100 times.
    const SaveVariant variant = i % 2 == 0 ? SaveVariant::kBase : SaveVariant::kExpansion;
    const TrailerRule trailer = kTrailerRules[i % kTrailerRules.size()];
    SCOPED_TRACE("image " + std::to_string(i) + ", " + std::to_string(image.size()) +
                 " bytes, rule " + std::to_string(static_cast<int>(trailer)));
    ExpectSameOutcome(EncodeWithCodec(image, trailer, variant),
                      EncodeWithReference(image, trailer, variant));
    // Stops at the first image that differs, to keep the output to one case; the trace above names
    // its index, size and rule.
    if (HasFailure()) return;
  }
}

// Images built to reach what random ones seldom do: stretches of equal bytes far longer than a
// packet (zeros, which the inner sum only turns by, and other bytes), packets of every length
// around the 56 and 125 the encoder measures at, and stretches that end at the image's end or
// run into the inner field, each over several thousand bytes and progress steps.
TEST(ReferenceComparison, EncoderOnLongStretchesAndPacketLengths) {
  Bytes everyLength;
  for (std::size_t length = 1; length <= 130; ++length) {
    everyLength = Join({everyLength, Repeated(length, static_cast<std::uint8_t>(length % 3)),
                        PairwiseDifferent(length, 0x40)});
  }
  Bytes shortZeroRuns;
  for (std::size_t length = 2; shortZeroRuns.size() < 30000; length = length % 70 + 2) {
    shortZeroRuns = Join({shortZeroRuns, Repeated(length, 0x00), PairwiseDifferent(3, 0x09)});
  }
  const struct {
    const char* name;
    Bytes image;
  } cases[] = {
      {"every run and literal length", Join({everyLength, everyLength})},
      {"zero runs of 2 to 71", shortZeroRuns},
      {"a long stretch of zeros", Join({PairwiseDifferent(5000), Repeated(100003, 0x00),
                                        PairwiseDifferent(700), Repeated(61, 0x00)})},
      {"a long stretch of another byte",
       Join({PairwiseDifferent(3000), Repeated(20011, 0x5A), PairwiseDifferent(20)})},
      {"zeros to the end", Join({PairwiseDifferent(9000), Repeated(4130, 0x00)})},
      {"another byte to the end", Join({PairwiseDifferent(9000), Repeated(4130, 0x77)})},
      {"only zeros", Repeated(30001, 0x00)},
  };
  for (const auto& row : cases) {
    for (const SaveVariant variant : {SaveVariant::kBase, SaveVariant::kExpansion}) {
      SCOPED_TRACE(std::string(row.name) + ", variant " +
                   std::to_string(static_cast<int>(variant)));
      ExpectSameOutcome(EncodeWithCodec(row.image, TrailerRule::kBase, variant),
                        EncodeWithReference(row.image, TrailerRule::kBase, variant));
    }
  }
}

TEST(ReferenceComparison, DecoderReadsWhatThePacketLoopGives) {
  std::mt19937 rng(11);
  for (std::size_t i = 0; i < 800; ++i) {
    const std::size_t size = DrawSize(rng, i);
    // Half are whole files from the encoder, half packet files of every control byte, cut
    // anywhere, including packets that run into or past the trailer.
    const Bytes file = i % 2 == 0 ? GeneratedPacketFile(rng, size)
                                  : EncodeWithReference(GeneratedImage(rng, size),
                                                        TrailerRule::kBase, SaveVariant::kBase)
                                        .bytes;
    SCOPED_TRACE("file " + std::to_string(i) + ", " + std::to_string(file.size()) + " bytes");
    const Outcome expected = DecodeWithReference(file);
    ExpectSameOutcome(DecodeWithCodec(file), expected);
    // The size worked out from the file must match the image the reference makes from it, cut
    // packets included.
    EXPECT_EQ(DecodedImageSize(file), expected.bytes.size());
    if (HasFailure()) return;
  }
}

TEST(ReferenceComparison, DecoderOnEveryShortFile) {
  // Every file of up to six bytes drawn from values that matter to the packet loop.
  const std::array<std::uint8_t, 5> values = {0x00, 0x01, 0x7F, 0x80, 0xFF};
  // Holds one empty file, from which the longer ones are built.
  std::vector<Bytes> files = {{}};
  for (std::size_t length = 1; length <= 6; ++length) {
    // New files are gathered apart because adding to files while the loop walks over it could move
    // its storage. Each round extends just the files of the previous length, so there are 1 + 5 +
    // 25 + 125 + 625 + 3125 + 15625 = 19531 in the end.
    std::vector<Bytes> longer;
    for (const Bytes& file : files) {
      if (file.size() != length - 1) continue;
      for (const std::uint8_t value : values) {
        Bytes next = file;
        next.push_back(value);
        longer.push_back(next);
      }
    }
    files.insert(files.end(), longer.begin(), longer.end());
  }
  for (const Bytes& file : files) {
    const Outcome actual = DecodeWithCodec(file);
    const Outcome expected = DecodeWithReference(file);
    EXPECT_EQ(DecodedImageSize(file), expected.bytes.size()) << ::testing::PrintToString(file);
    // A plain comparison first, so that gtest's checks run only for a file that differs. Reports
    // are not needed here: a packet takes at least two bytes and starts only with five left, so
    // six bytes hold one packet at most.
    if (actual.bytes == expected.bytes && actual.trailer == expected.trailer &&
        actual.position == expected.position && actual.progress == expected.progress) {
      continue;
    }
    SCOPED_TRACE(::testing::PrintToString(file));
    ExpectSameOutcome(actual, expected);
    return;
  }
}

// Images of several megabytes, among them one larger than the most that the decoder reserves
// ahead (just under 32 MiB), which it must measure and copy into a larger block partway through.
TEST(ReferenceComparison, DecoderOnLargeImages) {
  std::mt19937 rng(13);
  Bytes literalsThenRuns;
  while (literalsThenRuns.size() < (std::size_t{1} << 20)) {
    literalsThenRuns.push_back(0x7F);
    for (int k = 0; k < 128; ++k) literalsThenRuns.push_back(static_cast<std::uint8_t>(rng()));
  }
  for (int run = 0; run < 270000; ++run) {
    literalsThenRuns.push_back(static_cast<std::uint8_t>(0x80 + rng() % 8));
    literalsThenRuns.push_back(run % 3 == 0 ? 0 : static_cast<std::uint8_t>(rng()));
  }
  Bytes mixed;
  while (mixed.size() < 4'000'000) {
    const auto control = static_cast<std::uint8_t>(rng());
    mixed.push_back(control);
    const std::size_t data = control <= 0x7F ? std::size_t{control} + 1 : 1;
    for (std::size_t k = 0; k < data; ++k) mixed.push_back(static_cast<std::uint8_t>(rng()));
  }
  // The last packet is cut by the trailer, as a damaged file may cut it.
  mixed.resize(mixed.size() - 60);
  for (Bytes* file : {&literalsThenRuns, &mixed}) {
    for (int k = 0; k < 4; ++k) file->push_back(static_cast<std::uint8_t>(rng()));
  }
  for (const Bytes* file : {&literalsThenRuns, &mixed}) {
    const Outcome expected = DecodeWithReference(*file);
    const std::size_t leastMiB = file == &literalsThenRuns ? 32 : 6;
    ASSERT_GT(expected.bytes.size(), leastMiB << 20);
    ExpectSameOutcome(DecodeWithCodec(*file), expected);

    MemoryStream stream(*file);
    float progress = 0.0f;
    std::uint32_t inner = 0;
    EXPECT_EQ(DecodeSave(stream, progress, {}, inner), expected.trailer);
    EXPECT_EQ(inner, InnerChecksumOf(expected.bytes));
  }
}

}  // namespace
}  // namespace pomvale::test
