// EncodeSave: packet boundaries of the scanner, whole files with trailers, the inner field,
// progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "codec/encoder.h"
#include "codec/support/byte_strings.h"
#include "codec/support/generated_images.h"

namespace pomvale::test {
namespace {

// Runs EncodeSave on known images and compares the resulting file byte by byte, along with the
// progress reports and the final position. Encode puts the image in a stream, lets the encoder
// replace it with the file, and returns the outcome as an Encoded. One test looks at the packets
// alone, one at whole files with the inner field and trailer, and one at when progress is
// reported. The variant decides whether the image's last four bytes are replaced before packing,
// while the trailer rule decides the four bytes after the packets.
struct Encoded {
  Bytes file;
  float progress = 0.0f;
  std::size_t position = 0;
  std::vector<float> reports;
};

Encoded Encode(const Bytes& image, SaveVariant variant, TrailerRule trailer,
               float initialProgress = 0.0f, std::size_t startPosition = 0) {
  Encoded result;
  MemoryStream stream(image);
  stream.Seek(startPosition);
  result.progress = initialProgress;
  // Reads the fraction through result, the same variable passed to EncodeSave, so each report
  // records the value stored just before the hook was called.
  const ProgressHook hook = [&result] { result.reports.push_back(result.progress); };
  EncodeSave(stream, trailer, result.progress, variant, hook);
  result.file.assign(stream.Bytes().begin(), stream.Bytes().end());
  result.position = stream.Position();
  return result;
}

// Needs a file of at least four bytes, since it cuts off the trailer by stepping back from the
// end. The caller asserts the size first.
Bytes PacketsOf(const Bytes& file) {
  return Bytes(file.begin(), file.end() - 4);
}

TEST(EncodeSave, PacketBoundaries) {
  struct Case {
    const char* name;
    Bytes image;
    Bytes packets;
  };
  const Bytes different124 = PairwiseDifferent(124, 0x01);
  const Bytes different125 = PairwiseDifferent(125, 0x01);
  // The "126 different" row expects different125 followed by the last byte of this one, so
  // PairwiseDifferent must give the longer sequence the shorter one as its beginning.
  const Bytes different126 = PairwiseDifferent(126, 0x01);
  // Literals and runs both stop at 125 bytes, though the decoder takes longer ones: 126 equal
  // bytes become 84 61 and a single 00 61. An equal pair ends a literal, so "abb" is 00 61 FF 62.
  // After 124 different bytes the first F0 still fills the literal to 125, which leaves the second
  // F0 alone as 00 F0; after 123 the pair is kept together as FF F0.
  const Case cases[] = {
      {"empty", {}, {}},
      {"a", Hex("61"), Hex("00 61")},
      {"ab", Hex("61 62"), Hex("01 61 62")},
      {"aa", Hex("61 61"), Hex("FF 61")},
      {"abb", Hex("61 62 62"), Hex("00 61 FF 62")},
      {"aaab", Hex("61 61 61 62"), Hex("FE 61 00 62")},
      {"abcdd", Hex("61 62 63 64 64"), Hex("02 61 62 63 FF 64")},
      {"abcab", Hex("61 62 63 61 62"), Hex("04 61 62 63 61 62")},
      {"aaabbbcd", Hex("61 61 61 62 62 62 63 64"), Hex("FE 61 FE 62 01 63 64")},
      {"aabb", Hex("61 61 62 62"), Hex("FF 61 FF 62")},
      {"aabc", Hex("61 61 62 63"), Hex("FF 61 01 62 63")},
      {"abaa", Hex("61 62 61 61"), Hex("01 61 62 FF 61")},
      {"zero byte", Hex("00"), Hex("00 00")},
      {"FF byte", Hex("FF"), Hex("00 FF")},
      {"125 equal", Repeated(125, 0x61), Hex("84 61")},
      {"126 equal", Repeated(126, 0x61), Hex("84 61 00 61")},
      {"127 equal", Repeated(127, 0x61), Hex("84 61 FF 61")},
      {"250 equal", Repeated(250, 0x61), Hex("84 61 84 61")},
      {"251 equal", Repeated(251, 0x61), Hex("84 61 84 61 00 61")},
      {"125 equal then another", Join({Repeated(125, 0x61), Hex("62")}), Hex("84 61 00 62")},
      {"one byte then 125 equal", Join({Hex("61"), Repeated(125, 0x62)}), Hex("00 61 84 62")},
      {"125 different", different125, Join({{0x7C}, different125})},
      {"126 different", different126, Join({{0x7C}, different125, {0x00, different126.back()}})},
      {"124 different then xx", Join({different124, Hex("F0 F0")}),
       Join({{0x7C}, different124, Hex("F0 00 F0")})},
      {"125 different then xxx", Join({different125, Hex("F0 F0 F0")}),
       Join({{0x7C}, different125, Hex("FE F0")})},
      {"123 different then xx", Join({PairwiseDifferent(123, 0x01), Hex("F0 F0")}),
       Join({{0x7A}, PairwiseDifferent(123, 0x01), Hex("FF F0")})},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const Encoded encoded = Encode(row.image, SaveVariant::kBase, TrailerRule::kBase);
    // Checked before PacketsOf, which would step outside the buffer if the file were shorter than
    // its trailer.
    ASSERT_EQ(encoded.file.size(), row.packets.size() + 4);
    EXPECT_EQ(PacketsOf(encoded.file), row.packets);
    EXPECT_EQ(encoded.position, encoded.file.size());
  }
}

TEST(EncodeSave, WholeFiles) {
  struct Case {
    const char* name;
    Bytes image;
    SaveVariant variant;
    TrailerRule trailer;
    Bytes file;
  };
  constexpr SaveVariant kBase = SaveVariant::kBase;
  constexpr SaveVariant kExp = SaveVariant::kExpansion;
  constexpr TrailerRule kBaseRule = TrailerRule::kBase;
  constexpr TrailerRule kExpRule = TrailerRule::kExpansion;
  constexpr TrailerRule kTd4 = TrailerRule::kTrackDesign;
  const Bytes aaabbbcd = Hex("61 61 61 62 62 62 63 64");
  // An expansion image of four bytes or more has its last four overwritten, so its size stays the
  // same: 61 61 61 62 62 62 63 64 is packed as 61 61 61 62 E3 50 1C 87. Three bytes have no room
  // for the field and are packed as they are. Rows with the same image and variant but another
  // rule differ in the trailer alone, and an empty image still gets a trailer.
  const Case cases[] = {
      {"base image", aaabbbcd, kBase, kBaseRule, Hex("FE 61 FE 62 01 63 64  5C E4 4A 1D")},
      {"base image to a TD4 target", aaabbbcd, kBase, kTd4,
       Hex("FE 61 FE 62 01 63 64  64 97 47 1D")},
      {"expansion image gets its inner field", aaabbbcd, kExp, kExpRule,
       Hex("FE 61 04 62 E3 50 1C 87  E9 80 71 EA")},
      {"empty base image", {}, kBase, kBaseRule, Hex("7C A6 01 00")},
      {"empty expansion image", {}, kExp, kExpRule, Hex("B1 AD 01 00")},
      {"empty image to a TD4 target", {}, kExp, kTd4, Hex("84 59 FE FF")},
      {"four-byte expansion image becomes 31 00 00 00", Hex("AA BB CC DD"), kExp, kExpRule,
       Hex("00 31 FE 00  31 0F 02 00")},
      {"four-byte base image unchanged", Hex("AA BB CC DD"), kBase, kBaseRule,
       Hex("03 AA BB CC DD  64 36 0F 00")},
      {"three-byte expansion image unchanged", Hex("AA BB CC"), kExp, kExpRule,
       Hex("02 AA BB CC  D1 0E 03 00")},
      {"seven-byte expansion image", Hex("61 62 63 00 00 00 00"), kExp, kExpRule,
       Hex("06 61 62 63 E4 58 0C 84  D1 24 D8 13")},
      {"expansion image to a TD4 target", Hex("AA BB CC DD"), kExp, kTd4,
       Hex("00 31 FE 00  04 BB FE FF")},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // The encoder must pack the whole image wherever the position was left, even past the end, and
    // leave the position after the trailer.
    for (const std::size_t start : {std::size_t{0}, std::size_t{3}, std::size_t{100}}) {
      const Encoded encoded = Encode(row.image, row.variant, row.trailer, 0.0f, start);
      EXPECT_EQ(encoded.file, row.file);
      EXPECT_EQ(encoded.position, row.file.size());
    }
  }
}

TEST(EncodeSave, ReportsProgressAfterEvery10001Bytes) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> positionsAtReports;
  };
  // The positions count image bytes, not packets or file bytes. At 20001 bytes the second step is
  // still one byte short, so there is one report; at 20002 there are two, with fractions 0.5 and
  // 1.
  const Case cases[] = {
      {0, {}},
      {1, {}},
      {10000, {}},
      {10001, {10001}},
      {10002, {10001}},
      {20001, {10001}},
      {20002, {10001, 20002}},
      {30003, {10001, 20002, 30003}},
      {30004, {10001, 20002, 30003}},
  };
  // One generator serves the rows in turn, so adding or resizing a row can change the images of
  // the rows after it.
  std::mt19937 rng(20240611);
  for (const Case& row : cases) {
    SCOPED_TRACE(row.size);
    const Bytes image = GeneratedImage(rng, row.size);
    // A value that no report in these rows gives, so an image under 10001 bytes shows that the
    // encoder leaves the fraction alone when it has nothing to report.
    constexpr float kUntouched = 0.25f;
    const Encoded encoded =
        Encode(image, SaveVariant::kExpansion, TrailerRule::kExpansion, kUntouched);

    ASSERT_EQ(encoded.reports.size(), row.positionsAtReports.size());
    for (std::size_t k = 0; k < encoded.reports.size(); ++k) {
      const double expected =
          static_cast<double>(row.positionsAtReports[k]) / static_cast<double>(row.size);
      EXPECT_FLOAT_EQ(encoded.reports[k], static_cast<float>(expected)) << "report " << k;
    }
    // The caller resets the fraction; the encoder leaves the last one it reported.
    EXPECT_EQ(encoded.progress, encoded.reports.empty() ? kUntouched : encoded.reports.back());
    // The size test comes first because back() on an empty vector is undefined, and the rows up to
    // 10000 bytes have no positions.
    if (row.positionsAtReports.size() > 0 && row.positionsAtReports.back() == row.size) {
      EXPECT_EQ(encoded.progress, 1.0f);
    }

    // Neither the missing hook nor the different starting fraction may change the bytes of the
    // file.
    MemoryStream withoutHook(image);
    float progress = 0.0f;
    EncodeSave(withoutHook, TrailerRule::kExpansion, progress, SaveVariant::kExpansion);
    EXPECT_TRUE(std::equal(withoutHook.Bytes().begin(), withoutHook.Bytes().end(),
                           encoded.file.begin(), encoded.file.end()));
  }
}

}  // namespace
}  // namespace pomvale::test
