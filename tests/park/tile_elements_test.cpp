// Loading, storing and checking the map region of decoded images.
#include "park/tile_elements.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "support/demo_park.h"
#include "support/park_builder.h"

namespace pomvale {
namespace {

using test::Element;
using test::ParkBuilder;
using test::Path;
using test::Surface;
using test::Track;

bool SameGrid(const TileElementGrid& a, const TileElementGrid& b) {
  return std::memcmp(a.data(), b.data(), sizeof(TileElementGrid)) == 0;
}

// A copy whose capacity is exactly its size, so that the sanitizer catches any read past it.
std::vector<std::uint8_t> Cut(const std::vector<std::uint8_t>& image, std::size_t size) {
  return std::vector<std::uint8_t>(image.begin(),
                                   image.begin() + static_cast<std::ptrdiff_t>(size));
}

std::vector<TTileElement> Surfaces(int count) {
  std::vector<TTileElement> elements;
  for (int i = 0; i < count; ++i) elements.push_back(Surface(static_cast<std::uint8_t>(i), 40));
  return elements;
}

// Elements of types no edit knows, with every bit outside the type and flag set somewhere.
std::vector<TTileElement> OddElements() {
  std::vector<TTileElement> elements = {
      Element(0x0C | 0xC3, 2, 3, 4, 5, 6, 7), Element(0x1C, 9, 9, 0xFF, 0xFF, 0xFF, 0xFF),
      Element(0x20 | 0x01, 250, 255, 1, 2, 3, 4), Element(0x3C | 0xC3, 0, 0, 0x80, 0, 0x80, 0)};
  for (TTileElement& element : elements) element.bytes[1] = 0x7F;
  return elements;
}

TEST(TileGrid, LoadFillsTheGridTheBuilderDescribesAndStoreGivesTheImageBack) {
  ParkBuilder builder = test::DemoParkBuilder();
  builder.SetTile(3, 5, OddElements());
  const std::vector<std::uint8_t> original = builder.BuildImage();
  const MemoryStream image(original);
  auto grid = MakeTileElementGrid();

  ASSERT_EQ(LoadTileElements(image, *grid), MapFault::kNone);
  EXPECT_TRUE(SameGrid(*grid, *builder.BuildGrid()));

  // The store does not read the image, so a scrambled region shows every byte it writes.
  std::vector<std::uint8_t> scrambled = original;
  std::fill(scrambled.begin() + kMapRegionOffset,
            scrambled.begin() + static_cast<std::ptrdiff_t>(builder.MapRegionEnd()), 0xEE);
  MemoryStream target(scrambled);
  StoreTileElements(target, *grid);
  EXPECT_EQ(target.Buffer(), original);
  EXPECT_TRUE(SameGrid(*grid, *builder.BuildGrid())) << "the store changed the grid";
}

TEST(TileGrid, TilesOfAnyLengthFillTheirSlotsAndLeaveTheRestZero) {
  struct Case {
    int row, column, length;
  };
  const std::vector<Case> cases = {{0, 0, 1},   {0, 1, 64},    {0, 2, 1},     {17, 127, 63},
                                   {18, 0, 64}, {127, 126, 2}, {127, 127, 64}};
  ParkBuilder builder;
  for (const Case& c : cases) builder.SetTile(c.row, c.column, Surfaces(c.length));
  auto grid = MakeTileElementGrid();
  ASSERT_EQ(LoadTileElements(MemoryStream(builder.BuildImage()), *grid), MapFault::kNone);

  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tile " << c.row << "," << c.column);
    const Tile& tile = (*grid)[c.row][c.column];
    EXPECT_EQ(TileLength(tile), c.length);
    for (int slot = 0; slot < kTileSlots; ++slot) {
      if (slot < c.length) {
        EXPECT_EQ(tile[slot].BaseHeight(), slot);
        EXPECT_EQ(tile[slot].IsLast(), slot == c.length - 1);
      } else {
        EXPECT_EQ(tile[slot], TTileElement{}) << "slot " << slot;
      }
    }
  }
  // The tiles after each long one are still in step with the image.
  EXPECT_TRUE(SameGrid(*grid, *builder.BuildGrid()));
}

// A load of `image` into a grid last loaded from `before` (empty before the first load).
using Loader = MapFault (*)(const MemoryStream& image, std::span<const std::uint8_t> before,
                            TileElementGrid&);
struct NamedLoader {
  const char* name;
  Loader load;
};
// The reloads clear only what the lists they replace held, found in the grid or in the image it
// was loaded from, so all three must give the same grids.
const NamedLoader kLoaders[] = {
    {"load", [](const MemoryStream& image, std::span<const std::uint8_t>,
                TileElementGrid& grid) { return LoadTileElements(image, grid); }},
    {"reload", [](const MemoryStream& image, std::span<const std::uint8_t>,
                  TileElementGrid& grid) { return ReloadTileElements(image, grid); }},
    {"reload from the image before",
     [](const MemoryStream& image, std::span<const std::uint8_t> before, TileElementGrid& grid) {
       return ReloadTileElements(image, before, grid);
     }},
};

// Two parks whose tiles change length against each other and against a plain park: every third
// row and fifth column full, and the same tiles (and the row after) of lengths within and across
// a line of eight elements.
struct LengthParks {
  ParkBuilder full;
  ParkBuilder varied;
};
LengthParks FullAndVariedParks() {
  LengthParks parks;
  for (int row = 0; row < kMapRows; row += 3) {
    for (int column = 0; column < kMapColumns; column += 5) {
      parks.full.SetTile(row, column, Surfaces(64));
      parks.varied.SetTile(row, column, Surfaces(1 + (row + column) % 12));
      parks.varied.SetTile(row + 1, column, Surfaces(8 + column % 3));
    }
  }
  return parks;
}

// Every change of tile length, within a line of eight elements and across it.
TEST(TileGrid, EachLoadLeavesNothingOfTheParksBefore) {
  const auto [full, varied] = FullAndVariedParks();
  const ParkBuilder plain;
  const std::vector<const ParkBuilder*> order = {&plain,  &full, &varied, &plain,
                                                 &varied, &full, &plain};
  for (const NamedLoader& loader : kLoaders) {
    auto grid = MakeTileElementGrid();
    std::vector<std::uint8_t> before;
    for (std::size_t step = 0; step < order.size(); ++step) {
      SCOPED_TRACE(::testing::Message() << loader.name << " " << step);
      std::vector<std::uint8_t> image = order[step]->BuildImage();
      ASSERT_EQ(loader.load(MemoryStream(image), before, *grid), MapFault::kNone);
      EXPECT_TRUE(SameGrid(*grid, *order[step]->BuildGrid()));
      before = std::move(image);
    }
  }
}

// The session's loads: the check gives the lengths, the first load writes them into a new grid and
// each later one replaces the lists whose lengths the load before kept.
TEST(TileGrid, CheckedLoadsFromTheCheckedLengthsLeaveNothingOfTheParksBefore) {
  const auto [full, varied] = FullAndVariedParks();
  const ParkBuilder demo = test::DemoParkBuilder();
  const ParkBuilder plain;
  const std::vector<const ParkBuilder*> steps = {&varied, &full,   &plain, &demo,
                                                 &full,   &varied, &demo,  &plain};
  auto grid = MakeTileElementGrid();
  TileLengths held{};
  for (std::size_t step = 0; step < steps.size(); ++step) {
    SCOPED_TRACE(step);
    const std::vector<std::uint8_t> image = steps[step]->BuildImage();
    TileLengths lengths;
    ASSERT_EQ(CheckMapRegion(image, &lengths).fault, MapFault::kNone);
    const auto expected = steps[step]->BuildGrid();
    for (int index = 0; index < kTileCount; ++index) {
      ASSERT_EQ(lengths[index], TileLength((*expected)[index / kMapColumns][index % kMapColumns]))
          << "tile " << index;
    }
    if (step == 0) {
      LoadCheckedTileElements(MemoryStream(image), lengths, *grid);
    } else {
      ReloadCheckedTileElements(MemoryStream(image), lengths, held, *grid);
    }
    EXPECT_TRUE(SameGrid(*grid, *expected));
    held = lengths;
  }
}

TEST(TileGrid, LoadCutShortAfterAnotherParkClearsEveryTileAfterTheFault) {
  ParkBuilder full;
  for (int row = 0; row < kMapRows; row += 2) full.SetTile(row, 7, Surfaces(20));
  const ParkBuilder plain;
  // Cut inside the list of tile (10, 0).
  const std::size_t cut = kMapRegionOffset + 8 * (10 * kMapColumns) + 3;
  const auto expected = plain.BuildGrid();
  Tile cutTile{};
  std::memcpy(cutTile.data(), (*expected)[10][0].data(), 3);
  const Tile empty{};
  for (const NamedLoader& loader : kLoaders) {
    SCOPED_TRACE(loader.name);
    auto grid = MakeTileElementGrid();
    const std::vector<std::uint8_t> fullImage = full.BuildImage();
    ASSERT_EQ(loader.load(MemoryStream(fullImage), {}, *grid), MapFault::kNone);
    ASSERT_EQ(loader.load(MemoryStream(Cut(plain.BuildImage(), cut)), fullImage, *grid),
              MapFault::kEndsInsideMap);
    for (int row = 0; row < 10; ++row) EXPECT_EQ((*grid)[row], (*expected)[row]) << row;
    // The three bytes that exist of tile (10, 0), then nothing at all.
    EXPECT_EQ((*grid)[10][0], cutTile);
    for (int index = 10 * kMapColumns + 1; index < kTileCount; ++index)
      ASSERT_EQ((*grid)[index / kMapColumns][index % kMapColumns], empty) << index;
  }
}

// The load makes no assumption about what the grid held: every flag set, every byte odd.
TEST(TileGrid, LoadClearsAGridFullOfAnything) {
  const ParkBuilder plain;
  auto grid = MakeTileElementGrid();
  std::memset(grid.get(), 0xAB, sizeof(TileElementGrid));
  ASSERT_EQ(LoadTileElements(MemoryStream(plain.BuildImage()), *grid), MapFault::kNone);
  EXPECT_TRUE(SameGrid(*grid, *plain.BuildGrid()));
}

TEST(TileGrid, StoreWritesOnlyTheChangedBytesOfTheRegion) {
  ParkBuilder builder(200);
  builder.SetTile(0, 0, {Surface(8, 8), Path(16, 0x09, 0x30)});
  builder.SetTile(64, 64, {Surface(2, 2), Track(7, 4, 12), Path(32, 0, 0)});
  builder.SetTile(127, 127, {Surface(20, 20), Element(0x0C, 20, 30)});
  const std::vector<std::uint8_t> original = builder.BuildImage();
  MemoryStream image(original);
  auto grid = MakeTileElementGrid();
  ASSERT_EQ(LoadTileElements(image, *grid), MapFault::kNone);

  // Every byte but byte 1 of the first element, and a few bytes elsewhere.
  for (int b : {0, 2, 3, 4, 5, 6, 7}) (*grid)[0][0][0].bytes[b] ^= 0xFF;
  (*grid)[64][64][1].bytes[2] = 99;
  (*grid)[127][127][1].bytes[7] = 0x42;
  StoreTileElements(image, *grid);

  ASSERT_EQ(image.Size(), original.size());
  const std::size_t tile6464 = kMapRegionOffset + 8 * (64 * 128 + 64 + 1);
  const std::size_t tile127127 = builder.MapRegionEnd() - 16;
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < original.size(); ++i) {
    if (image.Buffer()[i] != original[i]) changed.push_back(i);
  }
  const std::vector<std::size_t> expected = {
      16, 18, 19, 20, 21, 22, 23, tile6464 + 8 + 2, tile127127 + 8 + 7};
  EXPECT_EQ(changed, expected);
}

TEST(TileGrid, StoreNeverGrowsTheImageNorTouchesItsHeader) {
  const ParkBuilder builder;
  auto grid = builder.BuildGrid();
  struct Case {
    const char* what;
    std::size_t size;
  };
  const std::vector<Case> cases = {{"header only", 16},
                                   {"shorter than the header", 9},
                                   {"cut inside an element", kMapRegionOffset + 8 * 1000 + 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bytes(c.size, 0x11);
    MemoryStream image(bytes);
    StoreTileElements(image, *grid);
    ASSERT_EQ(image.Size(), c.size);
    for (std::size_t i = 0; i < std::min(c.size, kMapRegionOffset); ++i) {
      EXPECT_EQ(image.Buffer()[i], 0x11) << "byte " << i;
    }
  }
}

// Slots after a tile's flagged element may hold anything; none of it may reach the image, and no
// byte after the region may change, however the region ends and however much image follows it.
TEST(TileGrid, StoreWritesNoSlotAfterAFlagNorAnyBytePastTheRegion) {
  ParkBuilder shortLists;
  for (int k = 0; k < 8; ++k) shortLists.SetTile(127, 120 + k, Surfaces(8 - k));
  shortLists.SetTile(127, 100, Surfaces(64)).SetTile(0, 0, Surfaces(9));
  struct Case {
    const char* what;
    const ParkBuilder& builder;
  };
  const ParkBuilder plain;
  for (const Case& c : {Case{"plain tiles", plain}, Case{"short lists at the end", shortLists}}) {
    const std::vector<std::uint8_t> region = Cut(c.builder.BuildImage(), c.builder.MapRegionEnd());
    auto grid = c.builder.BuildGrid();
    for (auto& row : *grid) {
      for (Tile& tile : row) {
        for (std::size_t slot = static_cast<std::size_t>(TileLength(tile)); slot < tile.size();
             ++slot) {
          tile[slot].bytes.fill(0xCD);
        }
      }
    }
    // Images cut inside the region's last lines, and whole ones with a little or a lot after it.
    for (const int after : {-65, -60, -1, 0, 8, 56, 63, 64, 200}) {
      SCOPED_TRACE(std::string(c.what) + ", bytes after the region: " + std::to_string(after));
      const std::size_t size = region.size() + static_cast<std::size_t>(after);
      std::vector<std::uint8_t> expected = region;
      expected.resize(size, 0x5A);
      std::vector<std::uint8_t> scrambled = expected;
      std::fill(scrambled.begin() + kMapRegionOffset,
                scrambled.begin() + static_cast<std::ptrdiff_t>(std::min(size, region.size())),
                0xEE);
      MemoryStream image(scrambled);
      StoreTileElements(image, *grid);
      EXPECT_EQ(image.Buffer(), expected);
      if (after >= 0) {
        EXPECT_EQ(image.Position(), region.size());
      }
    }
  }
}

std::vector<TTileElement> Flagless(int count) {
  std::vector<TTileElement> elements = Surfaces(count);
  for (TTileElement& element : elements) element.bytes[1] = 0x40;
  return elements;
}

TEST(TileGrid, DamagedMapsAreNamedAndLoadStaysInsideImageAndTile) {
  const ParkBuilder plain;
  const ParkBuilder tooLong = ParkBuilder().SetTile(2, 3, Surfaces(65));
  const ParkBuilder flaglessFull = ParkBuilder().SetTileRaw(2, 3, Flagless(64));
  // A flag-less tile swallows its neighbour's element, so the last tile comes up one short.
  const ParkBuilder flaglessShort = ParkBuilder().SetTileRaw(2, 3, Flagless(30));
  struct Case {
    const char* what;
    const ParkBuilder& builder;
    std::size_t size;
    MapFault fault;
    int row, column;
  };
  const std::size_t kWhole = SIZE_MAX;
  const std::vector<Case> cases = {
      {"empty", plain, 0, MapFault::kEndsInsideMap, 0, 0},
      {"shorter than the header", plain, 9, MapFault::kEndsInsideMap, 0, 0},
      {"header only", plain, 16, MapFault::kEndsInsideMap, 0, 0},
      {"cut inside an element", plain, 16 + 8 * 300 + 5, MapFault::kEndsInsideMap, 2, 44},
      {"cut before the last tile", plain, plain.MapRegionEnd() - 8, MapFault::kEndsInsideMap, 127,
       127},
      {"ends with the region", plain, plain.MapRegionEnd(), MapFault::kNone, 0, 0},
      {"65 elements", tooLong, kWhole, MapFault::kTileTooLong, 2, 3},
      {"64 elements without a flag", flaglessFull, kWhole, MapFault::kTileTooLong, 2, 3},
      {"last tile runs into the filler", flaglessShort, kWhole, MapFault::kTileTooLong, 127, 127},
      {"last tile runs into the end", flaglessShort, flaglessShort.MapRegionEnd(),
       MapFault::kEndsInsideMap, 127, 127},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> whole = c.builder.BuildImage();
    const std::vector<std::uint8_t> image = c.size == kWhole ? whole : Cut(whole, c.size);
    const MapCheck check = CheckMapRegion(image);
    EXPECT_EQ(check.fault, c.fault);
    auto grid = MakeTileElementGrid();
    EXPECT_EQ(LoadTileElements(MemoryStream(image), *grid), c.fault);
    if (c.fault == MapFault::kNone) {
      EXPECT_EQ(check.regionEnd, c.size);
      continue;
    }
    EXPECT_EQ(check.row, c.row);
    EXPECT_EQ(check.column, c.column);
    const int faulty = c.row * kMapColumns + c.column;
    const auto expected = c.builder.BuildGrid();
    for (int index = 0; index < faulty; ++index) {
      ASSERT_EQ((*grid)[index / kMapColumns][index % kMapColumns],
                (*expected)[index / kMapColumns][index % kMapColumns])
          << "tile " << index << " before the damage";
    }
    if (faulty + 1 < kTileCount) {
      const Tile& next = (*grid)[(faulty + 1) / kMapColumns][(faulty + 1) % kMapColumns];
      EXPECT_EQ(next[0], TTileElement{}) << "the load went on past the damaged tile";
    }
  }
}

// A view of no bytes at all has no address to count from (caught by clang's sanitizer).
TEST(TileGrid, CheckOfAnImageWithoutBytesEndsInsideTheMap) {
  const MapCheck check = CheckMapRegion(std::span<const std::uint8_t>());
  EXPECT_EQ(check.fault, MapFault::kEndsInsideMap);
  EXPECT_EQ(check.row, 0);
  EXPECT_EQ(check.column, 0);
}

TEST(TileGrid, CheckCountsTheElementsOfASoundRegion) {
  const ParkBuilder builder = test::DemoParkBuilder();
  const MapCheck check = CheckMapRegion(builder.BuildImage());
  EXPECT_EQ(check.fault, MapFault::kNone);
  EXPECT_EQ(check.elementCount, builder.ElementCount());
  EXPECT_EQ(check.regionEnd, builder.MapRegionEnd());
}

// The walk reads flags 64 elements at a time, so the block holding the last tile also holds the
// bytes after the map; flags there end no tile. The demo's map does not end on a block boundary.
TEST(TileGrid, FlagsPastTheMapInItsLastBlockEndNoTile) {
  const ParkBuilder demo = test::DemoParkBuilder();
  ASSERT_NE(demo.ElementCount() % 64, 0u);
  std::vector<std::uint8_t> image = demo.BuildImage();
  const std::size_t end = demo.MapRegionEnd();
  ASSERT_GE(image.size(), end + 64 * sizeof(TTileElement));
  std::fill(image.begin() + static_cast<std::ptrdiff_t>(end),
            image.begin() + static_cast<std::ptrdiff_t>(end + 64 * sizeof(TTileElement)), 0xFF);
  const auto expected = demo.BuildGrid();

  TileLengths lengths;
  const MapCheck check = CheckMapRegion(image, &lengths);
  ASSERT_EQ(check.fault, MapFault::kNone);
  EXPECT_EQ(check.elementCount, demo.ElementCount());
  EXPECT_EQ(check.regionEnd, end);
  for (int index = 0; index < kTileCount; ++index) {
    ASSERT_EQ(lengths[index], TileLength((*expected)[index / kMapColumns][index % kMapColumns]))
        << "tile " << index;
  }
  auto grid = MakeTileElementGrid();
  LoadCheckedTileElements(MemoryStream(image), lengths, *grid);
  EXPECT_TRUE(SameGrid(*grid, *expected));
  const std::vector<std::uint8_t> plain = ParkBuilder().BuildImage();
  for (const NamedLoader& loader : kLoaders) {
    SCOPED_TRACE(loader.name);
    ASSERT_EQ(loader.load(MemoryStream(plain), {}, *grid), MapFault::kNone);
    ASSERT_EQ(loader.load(MemoryStream(image), plain, *grid), MapFault::kNone);
    EXPECT_TRUE(SameGrid(*grid, *expected));
  }
}

TEST(TileGrid, TileLengthStopsAtTheFirstFlagOrAtTheLastSlot) {
  struct Case {
    std::vector<int> flaggedSlots;
    int length;
  };
  const std::vector<Case> cases = {{{0}, 1}, {{5}, 6}, {{5, 9}, 6}, {{63}, 64}, {{}, 64}};
  for (const Case& c : cases) {
    Tile tile{};
    for (int slot : c.flaggedSlots) tile[slot].bytes[1] = kLastElementFlag;
    EXPECT_EQ(TileLength(tile), c.length);
  }
}

}  // namespace
}  // namespace pomvale
