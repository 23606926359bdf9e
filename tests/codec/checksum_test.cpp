// Outer and inner checksums, the acceptance rule for opened files and the trailer rule for saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "codec/checksum.h"
#include "codec/checksum_steps.h"
#include "codec/support/byte_strings.h"
#include "support/reference_model.h"

namespace pomvale::test {
namespace {

// Takes the characters as bytes, without a terminating zero, which would change the sums.
Bytes Text(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

// Used by both tables. For the inner sum, bytes includes the four-byte field at the end that the
// sum leaves out.
struct ChecksumCase {
  const char* name;
  Bytes bytes;
  std::uint32_t expected;
};

// "abc" step by step, and a prefix whose sum ends in FF followed by 01: the low byte wraps to 00
// without touching bit 8, and the rotation carries bits 31..29 round to bits 2..0.
const ChecksumCase kOuterCases[] = {
    {"empty", {}, 0x00000000},
    {"a", Text("a"), 0x00000308},
    {"ab", Text("ab"), 0x00001B50},
    {"abc", Text("abc"), 0x0000DD98},
    {"low byte FF", Text("qkdlzzuxet"), 0xEB2D5CFF},
    {"no carry past the low byte", Join({Text("qkdlzzuxet"), {0x01}}), 0x596AE007},
};

// Each byte is added to the low byte, then the sum is rotated left by 3. For "ab": 61 gives 308;
// 08 + 62 = 6A makes 36A, and rotating gives 1B50.
TEST(OuterChecksum, WorkedValues) {
  for (const ChecksumCase& row : kOuterCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(OuterChecksum(row.bytes), row.expected);
    // The reference model is held to the same constants, so other tests can lean on it without
    // sharing a mistake with the library.
    EXPECT_EQ(ModelOuterChecksum(row.bytes), row.expected);
  }
}

// Long regions are summed in a rearranged form that is taken apart from the sum so far and put
// back at the end: from any sum, over lengths on both sides of where that starts and of its
// nine-byte rounds, it must agree with the byte-by-byte definition.
TEST(OuterChecksum, CarriesOnFromAnySum) {
  std::mt19937 random(2027);
  const auto randomBytes = [&random](std::size_t count) {
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
  };
  for (const std::size_t length : {0, 8, 9, 63, 64, 65, 71, 72, 73, 80, 81, 1000, 4099}) {
    for (std::size_t prefixLength = 1; prefixLength <= 40; prefixLength += 3) {
      SCOPED_TRACE(testing::Message() << length << " bytes after " << prefixLength);
      const Bytes prefix = randomBytes(prefixLength);
      const Bytes rest = randomBytes(length);
      EXPECT_EQ(checksum_steps::ContinueOuter(OuterChecksum(prefix), rest.data(), rest.size()),
                ModelOuterChecksum(Join({prefix, rest})));
    }
  }
  const Bytes ones = Repeated(200, 0xFF);
  EXPECT_EQ(OuterChecksum(ones), ModelOuterChecksum(ones));
}

// The inner sum rotates first and adds second, and stops four bytes before the end.
const ChecksumCase kInnerCases[] = {
    {"empty image", {}, 49},
    {"four bytes only", Hex("AA BB CC DD"), 49},
    {"a", Join({Text("a"), Hex("AA BB CC DD")}), 0x00062061},
    {"ab", Join({Text("ab"), Hex("AA BB CC DD")}), 0xC40C2062},
    {"abc", Join({Text("abc"), Hex("00 00 00 00")}), 0x840C58E4},
    {"abc, any field", Join({Text("abc"), Hex("E4 58 0C 84")}), 0x840C58E4},
    {"no carry past the low byte", Join({Text("eozqqslqti"), {0x01}, Hex("00 00 00 00")}),
     0x6C829200},
};

// The sum starts at 49, hex 31. For "a" it is rotated left by 13 to 62000, and adding 61 gives
// 62061. The two "abc" rows differ only in the last four bytes and agree in the result, which
// shows that the stored field does not feed into its own checksum.
TEST(InnerChecksum, WorkedValues) {
  for (const ChecksumCase& row : kInnerCases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(InnerChecksumOf(row.bytes), row.expected);
    EXPECT_EQ(ModelInnerChecksum(row.bytes), row.expected);
  }
}

// A file whose packet area sums to c, sealed with the trailer c + offset (mod 2^32).
Bytes Sealed(const Bytes& area, std::uint32_t offset) {
  // The checksum comes from the model, so ValidateSave is not tested against the library's own
  // arithmetic.
  return Join({area, LittleEndian32(ModelOuterChecksum(area) + offset)});
}

constexpr std::uint32_t kMinus(std::uint32_t value) {
  // Unsigned subtraction wraps, so adding the result takes the value away modulo 2^32:
  // kMinus(108156) is FFFE5984.
  return 0u - value;
}

TEST(ValidateSave, AcceptsOnlyFilesOver50BytesSealedWithAnAddend) {
  struct Case {
    const char* name;
    Bytes file;
    std::optional<SaveVariant> expected;
  };
  // With the four-byte trailer, 46 bytes make a file of 50, just too short, and 47 make 51, the
  // shortest that is accepted.
  const Bytes area46 = PairwiseDifferent(46, 0x20);
  const Bytes area47 = PairwiseDifferent(47, 0x20);
  const Bytes longArea = PairwiseDifferent(4000, 0x80);
  Bytes bigEndianBase = Sealed(area47, 108156);
  // Reverses the trailer alone; the packet area stays as sealed, so byte order is the sole defect.
  std::reverse(bigEndianBase.end() - 4, bigEndianBase.end());
  // The near misses lie one above the base addend and one below the expansion one, so a test for a
  // range between the two would fail. The last row has a correct trailer for an empty area, whose
  // sum is 0, and is refused for its length.
  const Case cases[] = {
      {"51 bytes, base addend", Sealed(area47, 108156), SaveVariant::kBase},
      {"51 bytes, expansion addend", Sealed(area47, 110001), SaveVariant::kExpansion},
      {"long file, base addend", Sealed(longArea, 108156), SaveVariant::kBase},
      {"long file, expansion addend", Sealed(longArea, 110001), SaveVariant::kExpansion},
      {"50 bytes, base addend", Sealed(area46, 108156), std::nullopt},
      {"50 bytes, expansion addend", Sealed(area46, 110001), std::nullopt},
      {"base addend plus one", Sealed(area47, 108157), std::nullopt},
      {"expansion addend minus one", Sealed(area47, 110000), std::nullopt},
      {"no addend", Sealed(area47, 0), std::nullopt},
      {"written under the TD4 rule", Sealed(area47, kMinus(108156)), std::nullopt},
      {"base trailer written big-endian", bigEndianBase, std::nullopt},
      {"empty", {}, std::nullopt},
      {"trailer only", LittleEndian32(108156), std::nullopt},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ValidateSave(row.file), row.expected);
  }
}

TEST(ValidateSave, ComparesTheWrappedSum) {
  // This 47-byte area sums to FFFFB2CE, so both sealed trailers wrap past zero.
  const Bytes area = Text("ujysbahbnlnsximysmqzidjexvtyetjhqkxtieswbxdwxxs");
  ASSERT_EQ(OuterChecksum(area), 0xFFFFB2CEu);
  // FFFFB2CE + 108156 passes 2^32 and leaves 0001594A, stored as 4A 59 01 00.
  EXPECT_EQ(ValidateSave(Join({area, Hex("4A 59 01 00")})), SaveVariant::kBase);
  EXPECT_EQ(ValidateSave(Join({area, Hex("7F 60 01 00")})), SaveVariant::kExpansion);
  // Differs from the base trailer in the highest byte alone, so the comparison must cover the full
  // 32 bits.
  EXPECT_EQ(ValidateSave(Join({area, Hex("4A 59 01 01")})), std::nullopt);
}

TEST(MakeTrailer, AddsTheVariantsAddendOrTakesAwayTheBaseOne) {
  struct Case {
    std::uint32_t checksum;
    TrailerRule rule;
    std::uint32_t expected;
  };
  constexpr TrailerRule kBase = TrailerRule::kBase;
  constexpr TrailerRule kExp = TrailerRule::kExpansion;
  constexpr TrailerRule kTd4 = TrailerRule::kTrackDesign;
  constexpr std::uint32_t kAbc = 0x0000DD98;
  // DD98 plus 108156 is 28414, and DD98 minus 108156 wraps to FFFF371C. The last two rows wrap the
  // other way: FFFFFFFF plus an addend gives the addend less one.
  const Case cases[] = {
      {kAbc, kBase, 0x00028414},   {kAbc, kExp, 0x00028B49},   {kAbc, kTd4, 0xFFFF371C},
      {0, kBase, 108156},          {0, kExp, 110001},          {0, kTd4, kMinus(108156)},
      {0xFFFFFFFF, kBase, 108155}, {0xFFFFFFFF, kExp, 110000},
  };
  for (const Case& row : cases) {
    // The rule is an enum class with no text form here, so the trace shows its number.
    SCOPED_TRACE(static_cast<int>(row.rule));
    EXPECT_EQ(MakeTrailer(row.checksum, row.rule), row.expected);
    EXPECT_EQ(ModelTrailer(row.checksum, row.rule), row.expected);
  }
  // The two save variants map to the two adding rules. The track design rule is not reached
  // through a variant; it comes from the target's extension.
  EXPECT_EQ(TrailerRuleOf(SaveVariant::kBase), kBase);
  EXPECT_EQ(TrailerRuleOf(SaveVariant::kExpansion), kExp);
}

}  // namespace
}  // namespace pomvale::test
