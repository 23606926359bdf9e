// What every edit keeps: byte 1, the tile lengths, untouched slots, its log, and the stored image.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edits/edits.h"
#include "support/demo_park.h"
#include "support/park_builder.h"

namespace pomvale {
namespace {

using test::Element;
using test::Fence;
using test::LargeScenery;
using test::Path;
using test::Surface;
using test::Track;

using EditCall = std::function<int(TileElementGrid&, ChangeLog*)>;

// Runs a table of named map edits over a demo park, and a second table over deliberately damaged
// grids, checking what the edits share rather than what each one converts. Storing them as
// callables lets one loop apply the same checks to every row. Edits work in place, so each pass
// starts from a freshly loaded or built grid, then compares the elements before, the elements
// after and the change log that ties them together.
struct NamedEdit {
  std::string name;
  EditCall call;
  // False where a second run can still find work: repair turns a low nibble of 0xF into 8 and then
  // 8 into 1, and burying makes one more ordering pass on each run.
  bool idempotent;
};

std::vector<NamedEdit> EveryEdit() {
  return {
      {"roads", [](TileElementGrid& g, ChangeLog* l) { return MakeRoads(g, l); }, true},
      {"houses",
       [](TileElementGrid& g, ChangeLog* l) { return ConvertLargeScenery(g, true, true, l); },
       true},
      {"vandalism", [](TileElementGrid& g, ChangeLog* l) { return RepairVandalism(g, l); }, false},
      {"water 6", [](TileElementGrid& g, ChangeLog* l) { return SetWaterTable(g, 6, l); }, true},
      {"water 0", [](TileElementGrid& g, ChangeLog* l) { return SetWaterTable(g, 0, l); }, true},
      {"fences 3 to 19",
       [](TileElementGrid& g, ChangeLog* l) { return ConvertFences(g, 3, 19, l); }, true},
      {"bury the coaster with entrance and exit",
       [](TileElementGrid& g, ChangeLog* l) {
         return MakeRideUnderground(g, test::kDemoCoasterSlot, true, true, l);
       },
       false},
  };
}

std::unique_ptr<TileElementGrid> Copy(const TileElementGrid& grid) {
  auto copy = MakeTileElementGrid();
  *copy = grid;
  return copy;
}

class EveryEditTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Shared by the tests of the suite. It has to keep its first bytes, because the store test
    // compares the written image against it.
    demoImage_ = new std::vector<std::uint8_t>(test::DemoParkImage());
  }
  static void TearDownTestSuite() {
    delete demoImage_;
    demoImage_ = nullptr;
  }
  static std::unique_ptr<TileElementGrid> DemoGrid() {
    auto grid = MakeTileElementGrid();
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
    // After a failed load the grid is still returned and the test goes on.
    EXPECT_EQ(LoadTileElements(MemoryStream(*demoImage_), *grid), MapFault::kNone);
    return grid;
  }
  static std::vector<std::uint8_t>* demoImage_;
};
std::vector<std::uint8_t>* EveryEditTest::demoImage_ = nullptr;

TEST_F(EveryEditTest, ChangesExactlyTheSlotsItLogsAndNeverByte1) {
  for (const NamedEdit& edit : EveryEdit()) {
    SCOPED_TRACE(edit.name);
    auto grid = DemoGrid();
    const auto original = Copy(*grid);
    ChangeLog log;
    const int count = edit.call(*grid, &log);
    EXPECT_GT(count, 0) << "the demo park should give every edit work";
    EXPECT_EQ(count, static_cast<int>(log.size()));

    std::vector<bool> logged(static_cast<std::size_t>(kTileCount) * kTileSlots, false);
    for (std::size_t i = 0; i < log.size(); ++i) {
      const ElementChange& change = log[i];
      ASSERT_LT(change.index, logged.size());
      if (i > 0) {
        // Strictly rising indices also show that no slot is logged twice.
        EXPECT_LT(log[i - 1].index, change.index) << "log out of walk order";
      }
      logged[change.index] = true;
      EXPECT_EQ(change.before, ElementAt(*original, change.index));
      // The log holds net changes: "after" is the slot as the finished edit leaves it, even where
      // burying first raises a surface and then moves it to another slot.
      EXPECT_EQ(change.after, ElementAt(*grid, change.index));
      EXPECT_NE(change.before, change.after);
    }

    int unloggedChanges = 0;
    int byte1Changes = 0;
    for (std::uint32_t index = 0; index < logged.size(); ++index) {
      const TTileElement& now = ElementAt(*grid, index);
      const TTileElement& was = ElementAt(*original, index);
      if (!logged[index] && now != was) ++unloggedChanges;
      // Logged slots are checked too: when burying exchanges two elements, byte 1 stays with the
      // slot and does not travel.
      if (now.bytes[1] != was.bytes[1]) ++byte1Changes;
    }
    EXPECT_EQ(unloggedChanges, 0);
    EXPECT_EQ(byte1Changes, 0);

    // Without a log the edit does the same work and gives the same count.
    auto unlogged = Copy(*original);
    EXPECT_EQ(edit.call(*unlogged, nullptr), count);
    EXPECT_EQ(std::memcmp(unlogged->data(), grid->data(), sizeof(TileElementGrid)), 0);

    if (edit.idempotent) {
      EXPECT_EQ(edit.call(*grid, nullptr), 0) << "a second run changed something";
    }
  }
}

TEST_F(EveryEditTest, AStoreAfterAnEditChangesTheImageOnlyInsideChangedElements) {
  for (const NamedEdit& edit : EveryEdit()) {
    SCOPED_TRACE(edit.name);
    MemoryStream image(*demoImage_);
    auto grid = MakeTileElementGrid();
    ASSERT_EQ(LoadTileElements(image, *grid), MapFault::kNone);
    ChangeLog log;
    edit.call(*grid, &log);
    StoreTileElements(image, *grid);
    ASSERT_EQ(image.Size(), demoImage_->size());

    // Where each tile's list starts in the image, by the lengths the grid still has.
    std::vector<std::size_t> tileOffset(kTileCount);
    std::size_t offset = kMapRegionOffset;
    for (int tile = 0; tile < kTileCount; ++tile) {
      tileOffset[static_cast<std::size_t>(tile)] = offset;
      // The image stores only the elements up to the flagged one, so a tile's start depends on all
      // earlier lengths: after a first tile of 3 elements the second starts 24 bytes on.
      offset += sizeof(TTileElement) *
                static_cast<std::size_t>(TileLength((*grid)[tile / 128][tile % 128]));
    }
    std::vector<bool> mayDiffer(image.Size(), false);
    const std::span<const std::uint8_t> stored = image.Bytes();
    for (const ElementChange& change : log) {
      // An index is the tile times 64 plus the slot. Index 66 is tile 1, slot 2, so it lies 16
      // bytes after the start of tile 1.
      const std::size_t at = tileOffset[change.index / 64] + (change.index % 64) * 8;
      ASSERT_LE(at + 8, stored.size());
      EXPECT_EQ(std::memcmp(stored.data() + at, change.after.bytes.data(), 8), 0);
      for (std::size_t b = 0; b < 8; ++b) mayDiffer[at + b] = true;
    }
    std::size_t strayBytes = 0;
    for (std::size_t i = 0; i < stored.size(); ++i) {
      if (stored[i] != (*demoImage_)[i] && !mayDiffer[i]) ++strayBytes;
    }
    EXPECT_EQ(strayBytes, 0u);
  }
}

// Damaged grids: a tile with no flag is walked for its 64 slots only, and slots after a flag
// are never looked at, even when they hold work for the edit.
TEST(EditWalk, StaysInsideEachTile) {
  struct Row {
    std::string name;
    EditCall call;
    TTileElement work;
    TTileElement done;
  };
  const TTileElement fence = Fence(3, 1, 3, 1);
  TTileElement gated = fence;
  // 19 is 3 + 16, so the low four bits stay and the high pair becomes 1. Fields 0 and 2 keep that
  // pair in bits 0-1 and 4-5 of byte 5, which gives 0x11.
  gated.bytes[5] = 0x11;
  const Row rows[] = {
      {"roads", [](TileElementGrid& g, ChangeLog* l) { return MakeRoads(g, l); }, Path(16, 0, 0x90),
       Path(64, 0, 0x90)},
      {"houses",
       [](TileElementGrid& g, ChangeLog* l) { return ConvertLargeScenery(g, true, false, l); },
       LargeScenery(2), LargeScenery(3)},
      {"vandalism", [](TileElementGrid& g, ChangeLog* l) { return RepairVandalism(g, l); },
       Path(0, 0x0C, 0), Path(0, 0x05, 0)},
      {"water", [](TileElementGrid& g, ChangeLog* l) { return SetWaterTable(g, 31, l); },
       Surface(4, 4, 0x40), Surface(4, 4, 0x5F)},
      {"fences", [](TileElementGrid& g, ChangeLog* l) { return ConvertFences(g, 3, 19, l); }, fence,
       gated},
  };
  const TTileElement unknown = Element(0x3C, 0, 0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    test::ParkBuilder builder;
    builder.SetTile(127, 126, {unknown});
    auto grid = builder.BuildGrid();
    // The last tile of the grid, so a walk that went past slot 63 here would leave the array.
    Tile& flagless = (*grid)[127][127];
    for (TTileElement& element : flagless) element = row.work;
    (*grid)[127][126][1] = row.work;

    ChangeLog log;
    const int count = row.call(*grid, &log);
    for (int slot = 0; slot < kTileSlots; ++slot) EXPECT_EQ(flagless[slot], row.done) << slot;
    EXPECT_EQ((*grid)[127][126][1], row.work);
    // A lower bound, because the water row also floods the surfaces the builder puts on the other
    // tiles.
    EXPECT_GE(count, kTileSlots);
    EXPECT_EQ(count, static_cast<int>(log.size()));
    EXPECT_EQ(log.back().index, ElementIndex(127, 127, 63));
  }
}

TEST(EditWalk, BuryingAFlaglessTileOrdersAllItsSlotsAndNoMore) {
  test::ParkBuilder builder;
  auto grid = builder.BuildGrid();
  Tile& flagless = (*grid)[127][127];
  flagless[0] = Surface(0, 0, 0x3A);
  for (int slot = 1; slot < kTileSlots; ++slot) flagless[slot] = Track(5, 1, 10);
  // Bait behind the neighbouring tile's flag: if it were read, the track's clearance of 200 would
  // raise that tile's surface from 14.
  const TTileElement stale = Surface(0, 0);
  (*grid)[127][126][1] = stale;
  (*grid)[127][126][2] = Track(5, 0, 200);

  // Clearance 10 gives target 12. The surface rises to 12 and is exchanged with each of the 63
  // tracks of base 1, ending in slot 63. Slots 1 to 62 hold an equal track before and after, so
  // they are not counted.
  EXPECT_EQ(MakeRideUnderground(*grid, 5, false, false), 2);  // slots 0 and 63
  for (int slot = 0; slot + 1 < kTileSlots; ++slot) EXPECT_EQ(flagless[slot], Track(5, 1, 10));
  EXPECT_EQ(flagless[63], Surface(12, 12, 0x3A));
  EXPECT_EQ((*grid)[127][126][1], stale);
  EXPECT_EQ((*grid)[127][126][0].BaseHeight(), 14);
}

}  // namespace
}  // namespace pomvale
