// Roads, houses, vandalism repair and the water table, as tables of elements before and after.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "edits/edits.h"
#include "support/park_builder.h"
#include "tile_cases.h"

namespace pomvale {
namespace {

using test::Element;
using test::LargeScenery;
using test::OneElement;
using test::Path;
using test::Surface;
using test::TileCase;
using test::Unchanged;

// Checks four edits against tables that give one element before and after. Most tests collect
// TileCase rows and pass them with a lambda to ExpectTileCases, which runs the edit once over all
// rows and compares slots and log. The rows that must stay unchanged matter as much as the others:
// many are elements of another type carrying the same bytes. Two tests need several runs over one
// grid and so use ParkBuilder directly.
TTileElement WithByte(TTileElement element, int index, std::uint8_t value) {
  element.bytes[static_cast<std::size_t>(index)] = value;
  return element;
}

TEST(MakeRoads, ConvertsTarmacPathsWithTwoNeighbouringEdgesOnly) {
  std::vector<TileCase> cases;
  // The high nibble holds the edges. Two neighbouring bits must be set and no others, and 0x90
  // counts because the first and last bits are neighbours too. 0x3F and 0x9A show that the low
  // nibble is ignored.
  for (const std::uint8_t byte6 : {0x30, 0x60, 0x90, 0xC0, 0x3F, 0x9A}) {
    cases.push_back(OneElement("tarmac, byte 6 " + std::to_string(byte6), Path(16, 0x25, byte6),
                               Path(64, 0x25, byte6)));
  }
  // No edge, one edge, opposite edges (0x50, 0xA0), three edges, all four, and 0x0C, whose bits
  // are only in the low nibble.
  for (const std::uint8_t byte6 : {0x00, 0x10, 0x50, 0xA0, 0x70, 0xF0, 0xB0, 0x0C}) {
    cases.push_back(Unchanged("tarmac, byte 6 " + std::to_string(byte6), Path(16, 0, byte6)));
  }
  // 17, 48 and 144 all contain the bit of 16, so byte 4 has to be compared whole. 64 is the result
  // of the edit, which is why a second run finds nothing.
  for (const std::uint8_t pathType : {0, 17, 48, 64, 144}) {
    cases.push_back(Unchanged("path type " + std::to_string(pathType), Path(pathType, 0, 0x30)));
  }
  cases.push_back(OneElement("path with byte 0 = 0x84", Element(0x84, 8, 12, 16, 0, 0x30),
                             Element(0x84, 8, 12, 64, 0, 0x30)));
  // The type sits in bits 2 to 5 of byte 0: 0xC7 & 0x3C is 0x04, a path. The other bits must
  // neither hide the match nor be changed.
  cases.push_back(OneElement("path with every bit outside the type set",
                             Element(0xC7, 8, 12, 16, 1, 0x6F, 9),
                             Element(0xC7, 8, 12, 64, 1, 0x6F, 9)));
  for (const std::uint8_t type : {etSurface, etTrack, etEntrance, etFence, etLargeScenery}) {
    cases.push_back(Unchanged("type " + std::to_string(type) + " that looks like tarmac",
                              Element(type, 8, 12, 16, 0, 0x30)));
  }
  test::ExpectTileCases(cases,
                        [](TileElementGrid& grid, ChangeLog* log) { return MakeRoads(grid, log); });
}

TEST(ConvertLargeScenery, ConvertsOnlyTheObjectsAsked) {
  struct Row {
    bool sphinx;
    bool mineShaft;
    std::uint8_t sphinxAfter;
    std::uint8_t mineShaftAfter;
  };
  // The two switches are independent: object 2 becomes 3 and object 9 becomes 1, each only when
  // its own switch is on. With both off, the two columns repeat the original values.
  const Row rows[] = {
      {true, false, 3, 9}, {false, true, 2, 1}, {true, true, 3, 1}, {false, false, 2, 9}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("sphinx ") + (row.sphinx ? "yes" : "no") + ", mine shaft " +
                 (row.mineShaft ? "yes" : "no"));
    // The 0x77 in byte 5 has to survive, as the conversion writes byte 4 only.
    const TTileElement sphinx = WithByte(LargeScenery(2, 40), 5, 0x77);
    const std::vector<TileCase> cases = {
        OneElement("sphinx", sphinx, WithByte(sphinx, 4, row.sphinxAfter)),
        OneElement("mine shaft", LargeScenery(9), LargeScenery(row.mineShaftAfter)),
        OneElement("sphinx with byte 0 = 0xD9", Element(0xD9, 8, 12, 2),
                   Element(0xD9, 8, 12, row.sphinxAfter)),
        Unchanged("house 3", LargeScenery(3)),
        Unchanged("house 1", LargeScenery(1)),
        Unchanged("other object", LargeScenery(10)),
        Unchanged("path with byte 4 = 2", Path(2, 0, 0)),
        Unchanged("fence with byte 4 = 9", Element(etFence, 8, 12, 9)),
    };
    test::ExpectTileCases(cases, [&](TileElementGrid& grid, ChangeLog* log) {
      return ConvertLargeScenery(grid, row.sphinx, row.mineShaft, log);
    });
  }
}

TEST(RepairVandalism, RepairsObjectCodesEightAndAboveAndKeepsTheHighNibble) {
  // A low nibble of 8 or more drops by 7, so 0x5F becomes 0x58 and 0x08 becomes 0x01. The test is
  // on the nibble and not on the whole byte: 0xF7 stays because its nibble is 7.
  std::vector<TileCase> cases = {
      OneElement("0x5F", Path(16, 0x5F, 0x30), Path(16, 0x58, 0x30)),
      OneElement("0xA8", Path(16, 0xA8, 0), Path(16, 0xA1, 0)),
      OneElement("0x08", Path(0, 0x08, 0), Path(0, 0x01, 0)),
      OneElement("0xFF", Path(64, 0xFF, 0xFF), Path(64, 0xF8, 0xFF)),
      OneElement("0x9C", Path(16, 0x9C, 0), Path(16, 0x95, 0)),
      OneElement("path with byte 0 = 0x84", Element(0x84, 4, 8, 16, 0x3B),
                 Element(0x84, 4, 8, 16, 0x34)),
      Unchanged("0x37", Path(16, 0x37, 0)),
      Unchanged("0x00", Path(16, 0x00, 0)),
      Unchanged("0xF7", Path(16, 0xF7, 0)),
  };
  for (const std::uint8_t type : {etSurface, etTrack, etEntrance, etFence, etLargeScenery}) {
    cases.push_back(Unchanged("type " + std::to_string(type) + " with byte 5 = 0x5F",
                              Element(type, 8, 12, 16, 0x5F)));
  }
  test::ExpectTileCases(
      cases, [](TileElementGrid& grid, ChangeLog* log) { return RepairVandalism(grid, log); });
}

TEST(RepairVandalism, IsNotIdempotentAHighCodeIsRepairedTwice) {
  test::ParkBuilder builder;
  builder.SetTile(9, 9, {Surface(8, 8), Path(16, 0x4F, 0)});
  auto grid = builder.BuildGrid();
  const std::uint8_t expected[] = {0x48, 0x41, 0x41};
  const int expectedCount[] = {1, 1, 0};
  // All runs share one grid. 0x4F loses 7 and gives 0x48, whose nibble 8 still qualifies and gives
  // 0x41; nibble 1 is below 8, so the third run counts 0.
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE("run " + std::to_string(run + 1));
    EXPECT_EQ(RepairVandalism(*grid), expectedCount[run]);
    EXPECT_EQ((*grid)[9][9][1].bytes[5], expected[run]);
  }
}

TEST(SetWaterTable, FloodsSurfacesBelowFourTimesTheLevelAndDrainsTheRest) {
  struct Surf {
    std::uint8_t base;
    std::uint8_t byte5;
    std::uint8_t byte5After;
  };
  struct Row {
    std::int32_t level;
    std::vector<Surf> surfaces;
  };
  // Level 6 floods bases below 24, so 23 gets water and 24 is drained. The limit of 31 applies
  // before the multiplication: with level 32 the threshold is 124 and not 128, so base 124 is
  // drained. The extreme levels would overflow 32 bits if multiplied by 4 as they are.
  const Row rows[] = {
      {6,
       {{0, 0x00, 0x06},
        {23, 0x00, 0x06},
        {24, 0x00, 0x00},
        {30, 0xE5, 0xE0},
        {0, 0xFF, 0xE6},
        {100, 0x3F, 0x20},
        {10, 0x46, 0x46},
        {255, 0x1F, 0x00}}},
      {0, {{0, 0xFF, 0xE0}, {200, 0x03, 0x00}, {5, 0x40, 0x40}}},
      {1, {{3, 0x00, 0x01}, {4, 0xA1, 0xA0}}},
      {28, {{111, 0x20, 0x3C}, {112, 0x3C, 0x20}}},
      {31, {{123, 0xE0, 0xFF}, {124, 0xFF, 0xE0}}},
      // Levels the five-bit field cannot hold are taken as 31; bits 5 to 7 never change.
      {32, {{0, 0xA0, 0xBF}, {123, 0x00, 0x1F}, {124, 0xBF, 0xA0}}},
      {200, {{0, 0x40, 0x5F}, {200, 0x5F, 0x40}}},
      {INT32_MAX, {{0, 0x00, 0x1F}, {255, 0xFF, 0xE0}}},
      // A level below 0 floods nothing and only drains.
      {-1, {{0, 0xE6, 0xE0}, {0, 0x00, 0x00}}},
      {-8, {{0, 0x1F, 0x00}}},
      {INT32_MIN, {{0, 0xFF, 0xE0}, {255, 0x01, 0x00}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    std::vector<TileCase> cases;
    for (const Surf& surf : row.surfaces) {
      const std::string name =
          "base " + std::to_string(surf.base) + ", byte 5 " + std::to_string(surf.byte5);
      TTileElement surface = Surface(surf.base, surf.base, surf.byte5);
      surface.bytes[0] = 0xC1;  // surface type with other bits of byte 0 set
      // Some rows expect the byte they start with, such as 0x46 at level 6. For those the case
      // also demands that nothing is logged.
      cases.push_back(OneElement(name, surface, WithByte(surface, 5, surf.byte5After)));
      for (const std::uint8_t type : {etPath, etTrack, etEntrance, etFence, etLargeScenery}) {
        cases.push_back(Unchanged(name + ", type " + std::to_string(type),
                                  Element(type, surf.base, surf.base, 0, surf.byte5)));
      }
    }
    test::ExpectTileCases(cases, [&](TileElementGrid& grid, ChangeLog* log) {
      return SetWaterTable(grid, row.level, log);
    });
  }
}

TEST(SetWaterTable, ReplacesEveryWaterLevelOnTheMapAndASecondRunChangesNothing) {
  test::ParkBuilder builder;  // every tile: one surface at base 14
  builder.SetTile(0, 0, {Surface(40, 40, 0x07), Path(16, 0, 0, 40, 44), Surface(2, 2, 0x1F)});
  auto grid = builder.BuildGrid();
  // Each of the other tiles has one dry surface at base 14, below 16, and floods. Tile (0, 0) adds
  // two changes: base 40 is drained and base 2 goes from level 31 to 4.
  EXPECT_EQ(SetWaterTable(*grid, 4), kTileCount + 1);
  EXPECT_EQ((*grid)[0][0][0].bytes[5], 0x00);
  EXPECT_EQ((*grid)[0][0][2].bytes[5], 0x04);
  EXPECT_EQ((*grid)[127][127][0].bytes[5], 0x04);
  EXPECT_EQ(SetWaterTable(*grid, 4), 0);
  // One fewer than the first run, because the surface at base 40 is already dry.
  EXPECT_EQ(SetWaterTable(*grid, 0), kTileCount);
}

}  // namespace
}  // namespace pomvale
