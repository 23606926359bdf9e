// MemoryStream and ByteBuffer: reads stop at the end, writes overwrite and grow, gaps are zeros.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "codec/large_pages.h"
#include "codec/memory_stream.h"
#include "codec/support/byte_strings.h"

namespace pomvale::test {
namespace {

// Checks the stream that the codec reads from and writes to, and the byte buffer type, through
// small contents given as hex. Content copies a stream's bytes out so that they can be compared
// whole. The stream tests follow the position as well as the bytes, since reads, writes, Clear and
// Assign each move it in their own way. The buffer tests check vector-like behaviour first and
// then where large blocks start in memory.
Bytes Content(const MemoryStream& stream) {
  return Bytes(stream.Bytes().begin(), stream.Bytes().end());
}

TEST(MemoryStream, ReadsStopAtTheEnd) {
  MemoryStream stream(Hex("11 22 33"));
  std::uint8_t value = 0;
  ASSERT_TRUE(stream.ReadByte(value));
  EXPECT_EQ(value, 0x11);

  // Filled with EE so that the bytes a short read must leave alone can be seen: two bytes remain,
  // so the last two stay EE.
  std::array<std::uint8_t, 4> out{0xEE, 0xEE, 0xEE, 0xEE};
  EXPECT_EQ(stream.Read(out), 2u);
  EXPECT_EQ(out, (std::array<std::uint8_t, 4>{0x22, 0x33, 0xEE, 0xEE}));
  EXPECT_EQ(stream.Position(), 3u);

  // A marker value: a failed ReadByte returns false and must not touch its argument.
  value = 0x5A;
  EXPECT_FALSE(stream.ReadByte(value));
  EXPECT_EQ(value, 0x5A);
  EXPECT_EQ(stream.Read(out), 0u);

  // Seeking past the end is allowed and does not grow the stream; reads there just find nothing.
  stream.Seek(1000);
  EXPECT_FALSE(stream.ReadByte(value));
  EXPECT_EQ(stream.Read(out), 0u);
  EXPECT_EQ(stream.Size(), 3u);
}

TEST(MemoryStream, WritesOverwriteAndGrow) {
  struct Case {
    const char* name;
    Bytes initial;
    std::size_t position;
    Bytes written;
    Bytes expected;
  };
  // In the gap row, AA goes to index 3 of a one-byte stream, so indexes 1 and 2 become zero. In
  // the last row an empty write at 5 must add no padding, yet the position stays 5.
  const Case cases[] = {
      {"overwrite inside", Hex("11 22 33 44"), 1, Hex("AA BB"), Hex("11 AA BB 44")},
      {"overwrite across the end", Hex("11 22 33"), 2, Hex("AA BB"), Hex("11 22 AA BB")},
      {"append at the end", Hex("11"), 1, Hex("AA"), Hex("11 AA")},
      {"past the end fills the gap with zeros", Hex("11"), 3, Hex("AA"), Hex("11 00 00 AA")},
      {"into an empty stream", {}, 0, Hex("AA BB"), Hex("AA BB")},
      {"nothing written", Hex("11"), 5, {}, Hex("11")},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    MemoryStream bytewise(row.initial);
    bytewise.Seek(row.position);
    // Writing byte by byte must end in the same content and position as one Write; for a gap, the
    // first byte alone has to fill it.
    for (const std::uint8_t byte : row.written) bytewise.WriteByte(byte);
    EXPECT_EQ(Content(bytewise), row.expected);
    EXPECT_EQ(bytewise.Position(), row.position + row.written.size());

    MemoryStream whole(row.initial);
    whole.Seek(row.position);
    whole.Write(row.written);
    EXPECT_EQ(Content(whole), row.expected);
    EXPECT_EQ(whole.Position(), row.position + row.written.size());
  }
}

TEST(MemoryStream, ClearAndAssignReplaceTheContent) {
  MemoryStream stream(Hex("11 22 33"));
  stream.Seek(2);
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0u);
  EXPECT_EQ(stream.Position(), 0u);

  stream.Assign(Hex("44 55"));
  EXPECT_EQ(Content(stream), Hex("44 55"));
  // Assign leaves the position at the end of the new content, whereas Clear puts it at 0, so
  // reading assigned bytes from the start needs a Seek.
  EXPECT_EQ(stream.Position(), 2u);
}

// A cleared stream keeps its memory, old bytes included; growing must not bring them back.
TEST(MemoryStream, GapAfterClearIsZeros) {
  MemoryStream stream(Hex("11 22 33 44"));
  stream.Clear();
  // The gap covers indexes 0 to 2, where 11 22 33 stood before Clear; they would show again if
  // growing only raised the size.
  stream.Seek(3);
  stream.WriteByte(0xAA);
  EXPECT_EQ(Content(stream), Hex("00 00 00 AA"));
}

TEST(ByteBuffer, CopiesGrowsAndInsertsLikeAVector) {
  ByteBuffer bytes = {0x11, 0x22, 0x33};
  const ByteBuffer copy = bytes;
  bytes[0] = 0x99;
  EXPECT_EQ(copy, Hex("11 22 33"));

  bytes.reserve(1000);
  EXPECT_EQ(bytes, Hex("99 22 33"));
  const Bytes middle = Hex("AA BB");
  bytes.insert(bytes.begin() + 1, middle.begin(), middle.end());
  // Calls end() again because the insert before it has moved the end and made the earlier
  // iterators unusable.
  bytes.insert(bytes.end(), middle.begin(), middle.begin() + 1);
  EXPECT_EQ(bytes, Hex("99 AA BB 22 33 AA"));

  ByteBuffer moved = std::move(bytes);
  EXPECT_EQ(moved, Hex("99 AA BB 22 33 AA"));
  moved.assign(middle.begin(), middle.end());
  EXPECT_EQ(moved, Hex("AA BB"));
  moved.push_back(0xCC);
  moved.resize(5, 0x07);
  EXPECT_EQ(moved, Hex("AA BB CC 07 07"));
}

// A block of a megabyte or more starts on a large page (except one so close to the largest block
// that is reused that aligning it would make it too large), so that the advice for large pages
// that the decoder gives its image covers the image's first bytes; its bytes survive growing into
// a larger block and shrinking back.
TEST(ByteBuffer, LargeBlocksStartOnALargePage) {
  ByteBuffer bytes = {0x11, 0x22, 0x33};
  // Neither capacity is a whole number of large pages, so the address must be aligned whatever the
  // size of the block. The second reserve needs a larger block, and the three bytes have to move
  // with it.
  for (const std::size_t capacity : {kLargePageSize / 2, kLargePageSize * 3 / 2}) {
    SCOPED_TRACE(capacity);
    bytes.reserve(capacity);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes.data()) % kLargePageSize, 0u);
    EXPECT_EQ(bytes, Hex("11 22 33"));
  }
  ByteBuffer small;
  small.assign(bytes.begin(), bytes.end());
  EXPECT_EQ(small, Hex("11 22 33"));
}

}  // namespace
}  // namespace pomvale::test
