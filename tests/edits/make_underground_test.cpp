// Burying a ride: finding its elements on a tile, raising the land, and the one ordering pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "edits/edits.h"
#include "support/park_builder.h"
#include "tile_cases.h"

namespace pomvale {
namespace {

using test::Element;
using test::Path;
using test::RideEntrance;
using test::Surface;
using test::TileCase;
using test::Track;

// Checks the burying of one ride, tile by tile. The highest clearance among the ride's matching
// elements gives a target height, surfaces with a lower base are raised to it, and a single pass
// then exchanges neighbours whose base heights are out of order. The cases give whole tiles before
// and after, since the pass can move elements of any type. ExpectBuried runs them through the
// shared table check, and the last test keeps one grid across two runs.
constexpr std::uint8_t kRide = 7;
constexpr std::uint8_t kOtherRide = 8;

TTileElement WithByte1(TTileElement element, std::uint8_t byte1) {
  element.bytes[1] = byte1;
  return element;
}

// Type 0x0C does not match the ride and is not raised, but the ordering pass still moves it like
// any other element.
TTileElement Other(std::uint8_t base, std::uint8_t clearance) {
  return Element(0x0C, base, clearance, 1, 2, 3, 4);
}

struct Arguments {
  bool entrance;
  bool exit;
};

void ExpectBuried(const Arguments& arguments, const std::vector<TileCase>& cases) {
  test::ExpectTileCases(cases, [&](TileElementGrid& grid, ChangeLog* log) {
    return MakeRideUnderground(grid, kRide, arguments.entrance, arguments.exit, log);
  });
}

// Each element: (type, byte 1, base, clearance), then bytes 4 and 7 where they matter.
std::vector<TTileElement> WorkedExampleBefore() {
  // Byte 1 numbers the slots 1 to 4. In the expected tiles these numbers keep their places while
  // the elements move, which shows that an exchange leaves byte 1 behind.
  return {WithByte1(Surface(8, 8), 0x01), WithByte1(Track(kRide, 4, 12), 0x02),
          WithByte1(RideEntrance(kRide, 0, 6, 14), 0x03), WithByte1(Path(16, 0, 0, 20, 24), 0x84)};
}

TEST(MakeRideUnderground, WorkedExample) {
  const std::vector<TTileElement> before = WorkedExampleBefore();
  // The highest clearance is the entrance's 14, so the target is 16. The raised surface passes the
  // track (base 4) and the entrance (base 6) and stops before the path at base 20.
  ExpectBuried(
      {true, false},
      {{"with the entrance",
        before,
        {WithByte1(Track(kRide, 4, 12), 0x01), WithByte1(RideEntrance(kRide, 0, 6, 14), 0x02),
         WithByte1(Surface(16, 16), 0x03), WithByte1(Path(16, 0, 0, 20, 24), 0x84)}}});
  // Without the entrance only the track's 12 counts, and 12 is already a multiple of four. The
  // entrance still changes slot, because the ordering pass does not ask what an element is.
  ExpectBuried(
      {false, false},
      {{"without the entrance",
        before,
        {WithByte1(Track(kRide, 4, 12), 0x01), WithByte1(RideEntrance(kRide, 0, 6, 14), 0x02),
         WithByte1(Surface(12, 12), 0x03), WithByte1(Path(16, 0, 0, 20, 24), 0x84)}}});
}

TEST(MakeRideUnderground, TargetIsTheNextMultipleOfFourAtOrAboveTheHighestClearance) {
  struct Row {
    std::uint8_t clearance;
    std::uint8_t target;
  };
  // A multiple of four is its own target, with one exception: clearance 0 gives 4. 252 is the
  // highest target that fits the height byte.
  const Row rows[] = {{0, 4},   {1, 4},   {4, 4},   {5, 8},     {8, 8},
                      {13, 16}, {16, 16}, {17, 20}, {249, 252}, {252, 252}};
  std::vector<TileCase> cases;
  for (const Row& row : rows) {
    // Only the two heights of the surface are written; 0x25 in byte 5 travels with it to the next
    // slot.
    cases.push_back({"highest clearance " + std::to_string(row.clearance),
                     {Surface(0, 0, 0x25), Track(kRide, 0, row.clearance)},
                     {Track(kRide, 0, row.clearance), Surface(row.target, row.target, 0x25)}});
  }
  // Heights of 256 do not fit a byte: such tiles are left unchanged.
  for (const std::uint8_t clearance : {253, 254, 255}) {
    // The last track has base 0 behind a surface of base 9, so an ordering pass would show.
    // Neither the raise nor the pass may touch a tile whose target is 256.
    const std::vector<TTileElement> tile = {Surface(0, 0), Track(kRide, 0, clearance),
                                            Surface(9, 9), Track(kRide, 0, 4)};
    cases.push_back({"highest clearance " + std::to_string(clearance), tile, tile});
  }
  ExpectBuried({false, false}, cases);
}

TEST(MakeRideUnderground, MatchesTrackAlwaysAndEntranceOrExitOnlyWhenAsked) {
  const Arguments argumentRows[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Arguments& arguments : argumentRows) {
    SCOPED_TRACE(std::string("entrance ") + (arguments.entrance ? "yes" : "no") + ", exit " +
                 (arguments.exit ? "yes" : "no"));
    // Clearance 10 gives target 12. Where the element does not match, the surface keeps its base
    // of 2.
    const auto raisedBy = [](bool matches, std::uint8_t target) {
      return matches ? target : std::uint8_t{2};
    };
    const std::uint8_t entranceTarget = raisedBy(arguments.entrance, 12);
    const std::uint8_t exitTarget = raisedBy(arguments.exit, 12);
    // The surface comes last, so the ordering pass has nothing to move.
    const auto tile = [](TTileElement element, std::uint8_t surfaceBase) {
      return std::vector<TTileElement>{element, Surface(surfaceBase, surfaceBase)};
    };
    // Kind 0 follows the entrance argument and kind 1 the exit argument, while kind 2 is not
    // matched even with both set. A track needs no argument, and 0xCB is one because 0xCB & 0x3C
    // is 0x08.
    ExpectBuried(
        arguments,
        {
            {"track", tile(Track(kRide, 0, 10), 2), tile(Track(kRide, 0, 10), 12)},
            {"entrance", tile(RideEntrance(kRide, 0, 0, 10), 2),
             tile(RideEntrance(kRide, 0, 0, 10), entranceTarget)},
            {"exit", tile(RideEntrance(kRide, 1, 0, 10), 2),
             tile(RideEntrance(kRide, 1, 0, 10), exitTarget)},
            {"entrance element of kind 2", tile(RideEntrance(kRide, 2, 0, 10), 2),
             tile(RideEntrance(kRide, 2, 0, 10), 2)},
            {"track of another ride", tile(Track(kOtherRide, 0, 10), 2),
             tile(Track(kOtherRide, 0, 10), 2)},
            {"entrance of another ride", tile(RideEntrance(kOtherRide, 0, 0, 10), 2),
             tile(RideEntrance(kOtherRide, 0, 0, 10), 2)},
            {"track with other bits of byte 0", tile(Element(0xCB, 0, 10, 0, 0, 0, kRide), 2),
             tile(Element(0xCB, 0, 10, 0, 0, 0, kRide), 12)},
            {"other type naming the ride", tile(Element(0x0C, 0, 10, 0, 0, 0, kRide), 2),
             tile(Element(0x0C, 0, 10, 0, 0, 0, kRide), 2)},
        });
  }
}

TEST(MakeRideUnderground, RaisesOnlySurfacesBelowTheTargetAndOrdersInOnePass) {
  // The pass compares each slot with the next, once, from the front. Bases 16, 10, 2 become 10, 2,
  // 16: the surface is carried to the end, but 10 and 2 stay out of order. The exchange needs a
  // strictly greater base, so in 12, 12, 4 the first surface stays and only the second passes the
  // track. The pass also runs where no surface was raised, but not on tiles without a matching
  // element.
  ExpectBuried(
      {false, false},
      {
          {"highest matching clearance 0 raises surfaces below 4",
           {Surface(2, 3), Track(kRide, 2, 0), Surface(4, 4), Surface(6, 6)},
           {Track(kRide, 2, 0), Surface(4, 4), Surface(4, 4), Surface(6, 6)}},
          {"surface already above the target still gets the ordering pass",
           {Surface(20, 20), Path(16, 0, 0, 30, 34), Track(kRide, 10, 12)},
           {Surface(20, 20), Track(kRide, 10, 12), Path(16, 0, 0, 30, 34)}},
          {"one pass moves the raised surface to the end only",
           {Surface(2, 2), Track(kRide, 10, 15), Other(2, 6)},
           {Track(kRide, 10, 15), Other(2, 6), Surface(16, 16)}},
          {"two raised surfaces keep their order",
           {Surface(2, 2), Surface(3, 3), Track(kRide, 4, 9)},
           {Surface(12, 12), Track(kRide, 4, 9), Surface(12, 12)}},
          {"equal base heights are never exchanged",
           {Surface(0, 0), Path(16, 0, 0, 12, 16), Track(kRide, 12, 12)},
           {Surface(12, 12), Path(16, 0, 0, 12, 16), Track(kRide, 12, 12)}},
          {"an out-of-order tile without a raise is ordered once",
           {Other(30, 30), Other(20, 20), Track(kRide, 10, 14), Surface(40, 40)},
           {Other(20, 20), Track(kRide, 10, 14), Other(30, 30), Surface(40, 40)}},
          {"only the ride's clearance counts for the target",
           {Surface(0, 0), Track(kRide, 0, 5), Track(kOtherRide, 0, 40), Path(16, 0, 0, 0, 60)},
           {Track(kRide, 0, 5), Track(kOtherRide, 0, 40), Path(16, 0, 0, 0, 60), Surface(8, 8)}},
          {"a surface is judged by its base height, not its clearance",
           {Surface(2, 20), Surface(14, 6), Track(kRide, 14, 10)},
           {Surface(12, 12), Surface(14, 6), Track(kRide, 14, 10)}},
          {"a tile whose only element is the ride's track",
           {Track(kRide, 0, 30)},
           {Track(kRide, 0, 30)}},
          {"a tile without the ride keeps its disorder",
           {Surface(40, 40), Other(2, 2), Track(kOtherRide, 0, 8)},
           {Surface(40, 40), Other(2, 2), Track(kOtherRide, 0, 8)}},
      });
}

TEST(MakeRideUnderground, ASecondRunRaisesNothingButOrdersOnceMore) {
  // Uses the builder directly, because the table check builds a new grid for its one run and this
  // test needs the result of the first run as input.
  test::ParkBuilder builder;
  builder.SetTile(64, 1, {Surface(2, 2), Track(kRide, 10, 15), Other(2, 6)});
  auto grid = builder.BuildGrid();
  // Bases 2, 10, 2 become 16, 10, 2 after the raise and 10, 2, 16 after the pass, so all three
  // slots differ.
  EXPECT_EQ(MakeRideUnderground(*grid, kRide, false, false), 3);
  const std::uint8_t firstBases[] = {10, 2, 16};
  for (int slot = 0; slot < 3; ++slot)
    EXPECT_EQ((*grid)[64][1][slot].BaseHeight(), firstBases[slot]);

  // The surface at 16 is no longer below the target of 16. The pass exchanges 10 and 2, which
  // changes two slots and completes the order.
  EXPECT_EQ(MakeRideUnderground(*grid, kRide, false, false), 2);
  const std::uint8_t secondBases[] = {2, 10, 16};
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ((*grid)[64][1][slot].BaseHeight(), secondBases[slot]);
  }
  EXPECT_EQ((*grid)[64][1][2].Type(), etSurface);
  EXPECT_EQ((*grid)[64][1][2].ClearanceHeight(), 16);
}

}  // namespace
}  // namespace pomvale
