// Fence conversion: the four packed fence-type fields of fence elements.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "edits/edits.h"
#include "edits/fence_types.h"
#include "support/park_builder.h"
#include "tile_cases.h"

namespace pomvale {
namespace {

using test::Element;
using test::Fence;
using test::FenceFields;
using test::OneElement;
using test::TileCase;
using test::Unchanged;

using Fields = std::array<int, 4>;

// Checks how fence types are found and rewritten inside the packed bytes of a fence element. Each
// of the four fields has six bits: the low four are a nibble in byte 6 or 7, and the high two are
// a pair in byte 5. Elements are packed by the test helpers, converted by ConvertFences and
// compared as raw bytes, so a value put in the wrong field or a changed neighbouring field shows
// up.
TTileElement FenceOf(const Fields& fields) {
  TTileElement fence = Fence(fields[0], fields[1], fields[2], fields[3], 24);
  fence.bytes[0] = 0xD5;  // fence type with the other bits of byte 0 set
  fence.bytes[4] = 0x5A;
  return fence;
}

std::string Text(const Fields& fields) {
  return "(" + std::to_string(fields[0]) + ", " + std::to_string(fields[1]) + ", " +
         std::to_string(fields[2]) + ", " + std::to_string(fields[3]) + ")";
}

TEST(ConvertFences, RewritesEveryFieldThatHoldsTheSourceType) {
  struct Row {
    std::int32_t source;
    std::int32_t dest;
    Fields before;
    Fields after;
  };
  // 35, 19 and 51 are 3 plus 32, 16 and 48: they share the nibble of 3 and differ only in the high
  // pair, so a match has to use all six bits. A destination of 87 is written as 23, since 87 - 64
  // is 23.
  const Row rows[] = {
      {3, 23, {3, 3, 3, 3}, {23, 23, 23, 23}},
      {3, 23, {3, 5, 3, 7}, {23, 5, 23, 7}},
      {3, 23, {1, 2, 4, 3}, {1, 2, 4, 23}},
      {3, 23, {35, 19, 51, 2}, {35, 19, 51, 2}},
      {0, 18, {0, 0, 0, 0}, {18, 18, 18, 18}},
      {0, 18, {3, 3, 3, 3}, {3, 3, 3, 3}},
      {0, 18, {5, 0, 0, 0}, {5, 18, 18, 18}},
      {5, 24, {5, 0, 0, 0}, {24, 0, 0, 0}},
      {8, 16, {8, 63, 8, 24}, {16, 63, 16, 24}},
      {63, 0, {63, 62, 47, 63}, {0, 62, 47, 0}},
      {24, 8, {24, 24, 8, 0}, {8, 8, 8, 0}},
      // Only the low six bits of the destination are written.
      {3, 23 + 64, {3, 0, 0, 3}, {23, 0, 0, 23}},
      {3, -41, {3, 0, 0, 0}, {23, 0, 0, 0}},
      // Sources outside 0..63 match no field, not even through their low bits.
      {3 + 64, 23, {3, 3, 3, 3}, {3, 3, 3, 3}},
      {-1, 23, {63, 63, 63, 63}, {63, 63, 63, 63}},
      {INT32_MIN, 23, {0, 0, 0, 0}, {0, 0, 0, 0}},
      // A source written as itself leaves the element as it was.
      {7, 7, {7, 7, 1, 7}, {7, 7, 1, 7}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.source) + " -> " + std::to_string(row.dest) + " on " +
                 Text(row.before));
    // Packing and unpacking must agree first, otherwise a failure below could come from the
    // helpers instead of the edit.
    ASSERT_EQ(FenceFields(FenceOf(row.before)), row.before);
    const TTileElement source = FenceOf(row.before);
    std::vector<TileCase> cases = {OneElement("fence", source, FenceOf(row.after))};
    // Other types whose bytes 5 to 7 hold exactly the fence's bytes are never changed.
    for (const std::uint8_t type : {etSurface, etPath, etTrack, etEntrance, etLargeScenery}) {
      TTileElement lookalike = source;
      // Only byte 0 is replaced, so the type alone decides that this element is left as it is.
      lookalike.bytes[0] = type;
      cases.push_back(Unchanged("type " + std::to_string(type), lookalike));
    }
    test::ExpectTileCases(cases, [&](TileElementGrid& grid, ChangeLog* log) {
      return ConvertFences(grid, row.source, row.dest, log);
    });
  }
}

TEST(ConvertFences, PacksTheDestinationIntoTheRightBits) {
  test::ParkBuilder builder;
  builder.SetTile(2, 3, {Element(etFence, 8, 12, 0, 0x00, 0x00, 0x00)});
  auto grid = builder.BuildGrid();
  // The count is of elements, not fields: four rewritten fields give 1.
  EXPECT_EQ(ConvertFences(*grid, 0, 24), 1);
  const TTileElement& fence = (*grid)[2][3][0];
  // 24 is 1 * 16 + 8: pair 01 four times makes 0x55, and nibble 8 fills bytes 6 and 7.
  EXPECT_EQ(fence.bytes[5], 0x55);
  EXPECT_EQ(fence.bytes[6], 0x88);
  EXPECT_EQ(fence.bytes[7], 0x88);

  builder.SetTile(2, 3, {Element(etFence, 8, 12, 0, 0x00, 0x05, 0x00)});
  grid = builder.BuildGrid();
  EXPECT_EQ(ConvertFences(*grid, 5, 24), 1);
  // Only field 0 held 5, so only the lowest pair of byte 5 and the low nibble of byte 6 are
  // written.
  EXPECT_EQ((*grid)[2][3][0].bytes[5], 0x01);
  EXPECT_EQ((*grid)[2][3][0].bytes[6], 0x08);
  EXPECT_EQ((*grid)[2][3][0].bytes[7], 0x00);
}

TEST(ConvertFences, AGatedTwinDiffersOnlyInTheHighBitPairs) {
  for (int plain = 0; plain <= 8; ++plain) {
    SCOPED_TRACE("fence type " + std::to_string(plain));
    test::ParkBuilder builder;
    // 40 never matches. With plain type 8 it shares the nibble 8, but its high pair is 2 and not
    // 0.
    const TTileElement before = FenceOf({plain, 40, plain, plain});
    builder.SetTile(70, 80, {before});
    auto grid = builder.BuildGrid();
    EXPECT_EQ(ConvertFences(*grid, plain, plain + 16), 1);
    const TTileElement& after = (*grid)[70][80][0];
    EXPECT_EQ(after.bytes[6], before.bytes[6]);
    EXPECT_EQ(after.bytes[7], before.bytes[7]);
    // Adding 16 sets the pair to 1 in fields 0, 2 and 3, which is 0x01 + 0x10 + 0x40. Mask 0x0C
    // keeps the pair of field 1.
    EXPECT_EQ(after.bytes[5], 0x51 | (before.bytes[5] & 0x0C));
    EXPECT_EQ(ConvertFences(*grid, plain, plain + 16), 0);
  }
}

TEST(FenceTypes, NamesFollowTheWindowsLists) {
  EXPECT_EQ(FenceTypeName(0), "mesh fence");
  EXPECT_EQ(FenceTypeName(8), "conifer hedge");
  EXPECT_EQ(FenceTypeName(16), "mesh fence with gate");
  EXPECT_EQ(FenceTypeName(24), "conifer hedge with gate");
  // Numbers between the plain and the gated names, and those above 24, fall back to a text with
  // the number.
  EXPECT_EQ(FenceTypeName(9), "fence type 9");
  EXPECT_EQ(FenceTypeName(15), "fence type 15");
  EXPECT_EQ(FenceTypeName(25), "fence type 25");
  EXPECT_EQ(FenceTypeName(63), "fence type 63");
}

TEST(FenceTypes, FieldsReadInFieldOrder) {
  const std::array<std::array<int, 4>, 4> rows = {
      {{0, 0, 0, 0}, {1, 17, 1, 3}, {63, 48, 35, 19}, {5, 40, 24, 62}}};
  for (const std::array<int, 4>& row : rows) {
    EXPECT_EQ(FenceTypesOf(Fence(row[0], row[1], row[2], row[3])), row);
  }
}

}  // namespace
}  // namespace pomvale
