// DecodeSave: packet kinds, files cut short, the trailer read after the last packet, progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "codec/checksum.h"
#include "codec/decoder.h"
#include "codec/support/byte_strings.h"

namespace pomvale::test {
namespace {

// Runs DecodeSave on small hand-written and longer built files and checks what it leaves behind:
// the image in the stream, the returned trailer, the progress fraction and the position. The
// DecodeSave tests go through Decode, which gathers these into a Decoded and also runs the
// overload that sums the image, so a row checks both. A whole file is packets followed by a
// four-byte trailer. A control byte up to 7F copies that many bytes plus one; from 80 up it
// repeats the next byte 257 minus its value times. LargestDecodedSize is tested separately,
// against DecodedImageSize.
struct Decoded {
  Bytes image;
  std::uint32_t trailer = 0;
  float progress = 0.0f;
  std::size_t position = 0;
  std::vector<float> reports;
};

Decoded Decode(const Bytes& file, std::size_t startPosition = 0) {
  Decoded result;
  MemoryStream stream(file);
  stream.Seek(startPosition);
  result.progress = 0.75f;
  const ProgressHook hook = [&result] { result.reports.push_back(result.progress); };
  result.trailer = DecodeSave(stream, result.progress, hook);
  result.image.assign(stream.Bytes().begin(), stream.Bytes().end());
  result.position = stream.Position();

  // Summing while decoding changes nothing else, and gives the sum of the image it made.
  MemoryStream summed(file);
  summed.Seek(startPosition);
  float progress = 0.75f;
  std::vector<float> reports;
  std::uint32_t inner = 0;
  const std::uint32_t trailer = DecodeSave(
      summed, progress, [&] { reports.push_back(progress); }, inner);
  EXPECT_TRUE(std::ranges::equal(summed.Bytes(), result.image));
  EXPECT_EQ(trailer, result.trailer);
  EXPECT_EQ(reports, result.reports);
  EXPECT_EQ(inner, InnerChecksumOf(result.image));

  // Summing the file as well, for an open that checks the trailer afterwards, changes nothing else
  // either, and gives the outer checksum of every byte before the last four.
  const std::span<const std::uint8_t> packets =
      std::span(file).first(file.size() > kTrailerSize ? file.size() - kTrailerSize : 0);
  for (const bool sumImage : {false, true}) {
    MemoryStream checked(file);
    checked.Seek(startPosition);
    const DecodedFile sums = DecodeSummingFile(checked, sumImage);
    EXPECT_TRUE(std::ranges::equal(checked.Bytes(), result.image));
    EXPECT_EQ(checked.Position(), result.image.size());
    EXPECT_EQ(sums.trailer, result.trailer);
    EXPECT_EQ(sums.outerChecksum, OuterChecksum(packets));
    if (sumImage) {
      EXPECT_EQ(sums.innerChecksum, InnerChecksumOf(result.image));
    }
  }
  return result;
}

TEST(DecodeSave, WorkedExample) {
  const Bytes file = Hex("02 61 62 63 FE 78 00 7A  5C E4 4A 1D");
  // The decoder starts at the file's first byte wherever the position was left: at the start, on
  // the data byte 78 of the second packet, at the end, or far past it.
  for (const std::size_t start : {std::size_t{0}, std::size_t{5}, file.size(), std::size_t{999}}) {
    SCOPED_TRACE(start);
    const Decoded decoded = Decode(file, start);
    EXPECT_EQ(decoded.image, Hex("61 62 63 78 78 78 7A"));
    EXPECT_EQ(decoded.trailer, 0x1D4AE45Cu);
    EXPECT_EQ(decoded.progress, 0.0f);
    // Three copied bytes, three repeated ones and one more copied make seven, and the position is
    // left at the end of the image.
    EXPECT_EQ(decoded.position, 7u);
    EXPECT_TRUE(decoded.reports.empty());
  }
}

TEST(DecodeSave, EveryKindOfControlByte) {
  struct Case {
    const char* name;
    Bytes packets;
    Bytes image;
  };
  const Bytes b128 = PairwiseDifferent(128, 0x10);
  // The rows sit at the ends of both ranges and around 125 bytes. For example 84 is 132, and 257 -
  // 132 = 125 repeats, while 80 is 128 and gives the longest run, 129.
  const Case cases[] = {
      {"00 copies one byte", Hex("00 41"), Hex("41")},
      {"01 copies two bytes", Hex("01 41 41"), Hex("41 41")},
      {"7C copies 125 bytes", Join({{0x7C}, PairwiseDifferent(125, 0x10)}),
       PairwiseDifferent(125, 0x10)},
      {"7D copies 126 bytes", Join({{0x7D}, PairwiseDifferent(126, 0x10)}),
       PairwiseDifferent(126, 0x10)},
      {"7F copies 128 bytes", Join({{0x7F}, b128}), b128},
      {"FF repeats twice", Hex("FF 00"), Repeated(2, 0x00)},
      {"FE repeats three times", Hex("FE FF"), Repeated(3, 0xFF)},
      {"84 repeats 125 times", Hex("84 7E"), Repeated(125, 0x7E)},
      {"83 repeats 126 times", Hex("83 7E"), Repeated(126, 0x7E)},
      {"82 repeats 127 times", Hex("82 7E"), Repeated(127, 0x7E)},
      {"81 repeats 128 times", Hex("81 7E"), Repeated(128, 0x7E)},
      {"80 repeats 129 times", Hex("80 7E"), Repeated(129, 0x7E)},
      {"packets in sequence", Hex("80 01 00 02 81 03 FF 04"),
       Join({Repeated(129, 0x01), {0x02}, Repeated(128, 0x03), Repeated(2, 0x04)})},
      {"no packets", {}, {}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const Decoded decoded = Decode(Join({row.packets, Hex("11 22 33 44")}));
    EXPECT_EQ(decoded.image, row.image);
    // The trailer is read lowest byte first, so 11 22 33 44 becomes 0x44332211.
    EXPECT_EQ(decoded.trailer, 0x44332211u);
    EXPECT_EQ(decoded.position, row.image.size());
  }
}

// Packets start only while five bytes remain and read their data without a further test, so a
// damaged file takes trailer bytes as data; bytes past the end are never read or made up.
TEST(DecodeSave, PacketsRunningIntoOrPastTheTrailer) {
  struct Case {
    const char* name;
    Bytes file;
    Bytes image;
    std::uint32_t trailer;
  };
  // Whatever the packets leave becomes the trailer, lowest byte first, with zeros for the missing
  // high bytes. In the first row 03 asks for four bytes and takes 61 11 22 33, so 44 alone is left
  // and the trailer is 0x00000044.
  const Case cases[] = {
      {"literal takes three trailer bytes", Hex("03 61  11 22 33 44"), Hex("61 11 22 33"),
       0x00000044},
      {"literal takes the whole trailer", Hex("04 61  11 22 33 44"), Hex("61 11 22 33 44"), 0},
      {"literal runs past the end", Hex("7F 61 62  11 22 33 44"), Hex("61 62 11 22 33 44"), 0},
      {"run repeats a trailer byte", Hex("00 61 FE  11 22 33 44"),
       Join({Hex("61"), Repeated(3, 0x11)}), 0x00443322},
      {"run of 129 from the only packet", Hex("80  11 22 33 44"), Repeated(129, 0x11), 0x00443322},
      {"no packet begun with four bytes left", Hex("00 61 FF 11 22 33"), Hex("61"), 0x332211FF},
      {"five bytes: one packet", Hex("00  11 22 33 44"), Hex("11"), 0x00443322},
      {"four bytes: trailer only", Hex("11 22 33 44"), {}, 0x44332211},
      {"three bytes", Hex("11 22 33"), {}, 0x00332211},
      {"two bytes", Hex("11 22"), {}, 0x00002211},
      {"one byte", Hex("11"), {}, 0x00000011},
      {"empty file", {}, {}, 0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const Decoded decoded = Decode(row.file);
    EXPECT_EQ(decoded.image, row.image);
    EXPECT_EQ(decoded.trailer, row.trailer);
    EXPECT_EQ(decoded.progress, 0.0f);
  }
}

using PacketPattern = std::function<Bytes(std::size_t index)>;

// Packets of two, two and four bytes in turn, so that packets and bytes are not confused.
Bytes MixedPacket(std::size_t index) {
  // Keeps the low eight bits of the index, so the values start again at 0 after 256 packets.
  const auto value = static_cast<std::uint8_t>(index);
  switch (index % 3) {
    case 0:
      return {0x00, value};
    case 1:
      return {0xFE, value};
    default:
      return {0x02, value, 0x00, value};
  }
}

Bytes LongLiteralPacket(std::size_t index) {
  return Join({{0x7F}, PairwiseDifferent(128, static_cast<std::uint8_t>(index))});
}

// Two file bytes give 129 image bytes, so 5001 packets fill 10002 bytes of file but 645129 of
// image. A fraction counted in image bytes would not match the expected one here.
Bytes LongRunPacket(std::size_t index) {
  return {0x80, static_cast<std::uint8_t>(index)};
}

TEST(DecodeSave, ReportsProgressAfterEvery5001Packets) {
  struct Case {
    const char* name;
    PacketPattern pattern;
    std::size_t packets;
    std::size_t reports;
  };
  // The counts lie on both sides of a multiple, such as 10001 and 10002, to show that the packet
  // counter starts afresh after each report.
  const Case cases[] = {
      {"one packet", MixedPacket, 1, 0},
      {"5000 packets", MixedPacket, 5000, 0},
      {"5001 packets", MixedPacket, 5001, 1},
      {"10001 packets", MixedPacket, 10001, 1},
      {"10002 packets", MixedPacket, 10002, 2},
      {"15003 packets", MixedPacket, 15003, 3},
      {"5001 long literals", LongLiteralPacket, 5001, 1},
      {"5001 long runs", LongRunPacket, 5001, 1},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    Bytes file;
    std::vector<std::size_t> positionsAtReports;
    for (std::size_t i = 0; i < row.packets; ++i) {
      const Bytes packet = row.pattern(i);
      file.insert(file.end(), packet.begin(), packet.end());
      // Notes the file offset just after each 5001st packet. With MixedPacket that is 1667 rounds
      // of 8 bytes, so the first mark is 13336, and in the 5001-packet file the expected fraction
      // is 13336 / 13340.
      if ((i + 1) % 5001 == 0) positionsAtReports.push_back(file.size());
    }
    file.insert(file.end(), {0x11, 0x22, 0x33, 0x44});

    const Decoded decoded = Decode(file);
    // Both sizes must be right before the loop below indexes the two vectors up to row.reports.
    ASSERT_EQ(decoded.reports.size(), row.reports);
    ASSERT_EQ(positionsAtReports.size(), row.reports);
    for (std::size_t k = 0; k < row.reports; ++k) {
      const double expected =
          static_cast<double>(positionsAtReports[k]) / static_cast<double>(file.size());
      EXPECT_FLOAT_EQ(decoded.reports[k], static_cast<float>(expected)) << "report " << k;
      EXPECT_LT(decoded.reports[k], 1.0f);
    }
    EXPECT_EQ(decoded.progress, 0.0f);
    EXPECT_EQ(decoded.trailer, 0x44332211u);

    // Without a hook the decoder must give the same image and trailer and still set the fraction
    // back to 0.
    MemoryStream withoutHook(file);
    float progress = 0.5f;
    EXPECT_EQ(DecodeSave(withoutHook, progress), decoded.trailer);
    EXPECT_TRUE(std::equal(withoutHook.Bytes().begin(), withoutHook.Bytes().end(),
                           decoded.image.begin(), decoded.image.end()));
    EXPECT_EQ(progress, 0.0f);
  }
}

// The bound that lets an open skip measuring a small file: reached by files of nothing but
// 129-byte runs, an odd last control byte taking its data byte from the trailer, and never
// passed by any file.
TEST(LargestDecodedSize, IsReachedAndNeverPassed) {
  // An area of n bytes holds n / 2 runs, rounded up. With n = 3 the file has 7 bytes: the first
  // run leaves 5, enough for a second, which leaves 3, so the image has 2 * 129 = 258 bytes.
  for (std::size_t packetArea = 0; packetArea <= 9; ++packetArea) {
    const std::vector<std::uint8_t> longestRuns(packetArea + 4, 0x80);
    EXPECT_EQ(DecodedImageSize(longestRuns), LargestDecodedSize(longestRuns.size()))
        << packetArea << " bytes of packets";
  }
  std::uint32_t state = 12345;
  // Sizes run from 0 to 39 five times over, so files too short to hold a packet are included.
  for (int file = 0; file < 200; ++file) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file % 40));
    for (std::uint8_t& byte : bytes) {
      // Unsigned arithmetic wraps at 32 bits, so the fixed start value gives the same files on
      // each run. The top byte is taken because the low bits of such a generator repeat after
      // short periods.
      state = state * 1103515245u + 12345u;
      byte = static_cast<std::uint8_t>(state >> 24);
    }
    EXPECT_LE(DecodedImageSize(bytes), LargestDecodedSize(bytes.size()));
  }
}

}  // namespace
}  // namespace pomvale::test
