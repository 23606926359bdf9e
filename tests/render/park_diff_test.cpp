// The comparison of two maps finds exactly what each edit changed on the demo park, and names it.
#include "render/park_diff.h"

#include <gtest/gtest.h>

#include <set>

#include "codec/memory_stream.h"
#include "edits/apply_edit.h"
#include "park/element_index.h"
#include "support/demo_park.h"
#include "support/park_builder.h"

namespace pomvale::test {
namespace {

// Applies an edit to one copy of the demo park and requires the comparison with an untouched copy
// to report the same slots as the edit's own change log. Both copies come from separate calls that
// generate the park from a fixed seed, so they agree until the edit runs. The parameterised test
// does this for a table of edits, and each case states which parts may differ. Small hand-built
// parks and single elements then cover what those edits leave out: equal grids, lists of different
// length, and the naming of the part bits.
std::unique_ptr<TileElementGrid> DemoGrid() {
  auto grid = MakeTileElementGrid();
  const MemoryStream image(DemoParkImage());
  EXPECT_EQ(LoadTileElements(image, *grid), MapFault::kNone);
  return grid;
}

struct EditDiffCase {
  std::string name;
  EditRequest request;
  // The parts every changed element must show, and those it may show besides.
  unsigned parts;
  // With 0 here the changed parts must equal `parts` exactly; a further bit fails the test.
  unsigned alsoAllowed;
};

class ParkDiffEditTest : public ::testing::TestWithParam<EditDiffCase> {};

TEST_P(ParkDiffEditTest, FindsTheSlotsTheEditChangedAndNamesTheField) {
  const std::unique_ptr<TileElementGrid> before = DemoGrid();
  std::unique_ptr<TileElementGrid> after = DemoGrid();
  ChangeLog log;
  // An edit that changed nothing would leave both index sets empty and equal, so the test stops
  // here instead of passing without having compared a change.
  ASSERT_GT(ApplyEdit(*after, GetParam().request, &log), 0) << "the demo park has work for it";

  const std::vector<TileDifference> tiles = CompareTileGrids(*before, *after);

  // Sets drop order and repeats, so an element that the log holds twice still matches the one slot
  // the comparison reports.
  std::set<std::uint32_t> logged;
  for (const ElementChange& change : log) logged.insert(change.index);
  std::set<std::uint32_t> found;
  for (const TileDifference& tile : tiles) {
    ASSERT_FALSE(tile.elements.empty());
    for (const ElementDifference& element : tile.elements) {
      found.insert(ElementIndex(tile.row, tile.column, element.slot));
      EXPECT_EQ(element.parts & GetParam().parts, GetParam().parts)
          << "row " << tile.row << ", column " << tile.column << ", slot " << element.slot;
      EXPECT_EQ(element.parts & ~(GetParam().parts | GetParam().alsoAllowed), 0u);
      // This has to stop the test, because the next two lines dereference both sides. It also
      // requires that the edit left the slot filled before and after.
      ASSERT_TRUE(element.before && element.after);
      EXPECT_EQ(*element.before, (*before)[tile.row][tile.column][element.slot]);
      EXPECT_EQ(*element.after, (*after)[tile.row][tile.column][element.slot]);
    }
  }
  EXPECT_EQ(found, logged);
}

EditRequest Request(EditKind kind) {
  EditRequest request;
  request.kind = kind;
  return request;
}

// 1 and 17 (0x01 and 0x11) share their low four bits, so in the packing that Fence() uses this
// conversion changes just the upper two bits of a field, in byte 5.
EditRequest Fences() {
  EditRequest request = Request(EditKind::kConvertFences);
  request.fenceSource = 1;
  request.fenceDest = 17;
  return request;
}

// Demo land carries water level 0 or, in the lake, 4, so 6 differs from what is there.
EditRequest Water() {
  EditRequest request = Request(EditKind::kWaterTable);
  request.waterLevel = 6;
  return request;
}

EditRequest Bury() {
  EditRequest request = Request(EditKind::kMakeUnderground);
  request.rideSlot = kDemoCoasterSlot;
  request.includeEntrance = true;
  request.includeExit = true;
  return request;
}

// Burying raises land and reorders the tile by height, so a slot may then hold another element.
constexpr unsigned kReordered = kPartType | kPartHeight | kPartWaterLevel | kPartPathType |
                                kPartPathObject | kPartSceneryType | kPartFenceTypes | kPartRide |
                                kPartOtherBytes;

// Bury requires no particular part, since its slots change in different ways, and relies on the
// allowed set and the logged slots. The last argument makes the case names part of the test names,
// so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Edits, ParkDiffEditTest,
    ::testing::Values(
        EditDiffCase{"Roads", Request(EditKind::kMakeRoads), kPartPathType, 0},
        EditDiffCase{"Sphinx", Request(EditKind::kSphinxToHouse), kPartSceneryType, 0},
        EditDiffCase{"MineShaft", Request(EditKind::kMineShaftToHouse), kPartSceneryType, 0},
        EditDiffCase{"Vandalism", Request(EditKind::kRepairVandalism), kPartPathObject, 0},
        EditDiffCase{"Fences", Fences(), kPartFenceTypes, 0},
        EditDiffCase{"Water", Water(), kPartWaterLevel, 0},
        EditDiffCase{"Bury", Bury(), 0, kReordered}),
    [](const auto& info) { return info.param.name; });

TEST(ParkDiffTest, SameGridHasNoDifference) {
  const std::unique_ptr<TileElementGrid> grid = DemoGrid();
  EXPECT_TRUE(CompareTileGrids(*grid, *grid).empty());
}

TEST(ParkDiffTest, LongerOrShorterListShowsAddedAndRemovedSlots) {
  ParkBuilder shorter;
  shorter.SetTile(3, 5, {Surface(14, 14)});
  ParkBuilder longer;
  // The surface now has an element after it, so SetTile puts the last-element flag on the track in
  // slot 1 and clears it in slot 0. Byte 1 of the surface thus differs between the two parks.
  longer.SetTile(3, 5, {Surface(14, 14), Track(2, 14, 20)});
  auto a = MakeTileElementGrid();
  auto b = MakeTileElementGrid();
  ASSERT_EQ(LoadTileElements(MemoryStream(shorter.BuildImage()), *a), MapFault::kNone);
  ASSERT_EQ(LoadTileElements(MemoryStream(longer.BuildImage()), *b), MapFault::kNone);

  const std::vector<TileDifference> grown = CompareTileGrids(*a, *b);
  const std::vector<TileDifference> shrunk = CompareTileGrids(*b, *a);

  ASSERT_EQ(grown.size(), 1u);
  EXPECT_EQ(grown[0].row, 3);
  EXPECT_EQ(grown[0].column, 5);
  ASSERT_EQ(grown[0].elements.size(), 1u) << "the flag moving off slot 0 is not a change of it";
  EXPECT_EQ(grown[0].elements[0].slot, 1);
  EXPECT_EQ(grown[0].elements[0].parts, kPartAdded);
  EXPECT_FALSE(grown[0].elements[0].before);
  ASSERT_EQ(shrunk.size(), 1u);
  EXPECT_EQ(shrunk[0].elements[0].parts, kPartRemoved);
}

TEST(ParkDiffTest, PartNamesFollowTheBits) {
  // The names come in the order type, height, although the mask is written with height first.
  EXPECT_EQ(ElementPartNames(kPartHeight | kPartType | kPartOtherBytes),
            (std::vector<std::string>{"type", "height", "other bytes"}));
  // 0x03 and 0x23 differ in bit 5 alone; the low five bits, the water level, are 3 in both.
  EXPECT_EQ(ChangedParts(Surface(14, 14, 0x03), Surface(14, 14, 0x23)), kPartOtherBytes)
      << "bits 5 to 7 of a surface's byte 5 are not its water level";
}

}  // namespace
}  // namespace pomvale::test
