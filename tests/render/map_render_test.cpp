// The map picture: colours of a few built tiles, the ride highlight and the flood preview.
#include "render/map_render.h"

#include <gtest/gtest.h>

#include <tuple>

#include "edits/edits.h"
#include "support/park_builder.h"

namespace pomvale {
namespace {

using namespace test;
namespace colours = map_colours;

// Small parks are built with ParkBuilder, drawn by RenderParkMap and judged by single pixels. Tile
// (row, column) covers a square of scale by scale pixels, with the column running along x and the
// row along y. Centre, Corner and WaterTiles turn tile positions into pixels using kScale, so they
// fit only pictures drawn at that scale; tests that use other scales work out the pixels
// themselves or check just the width.
constexpr int kScale = 4;

MapRenderOptions Options(int scale, std::optional<std::uint8_t> ride = {},
                         std::optional<int> waterLevel = {}) {
  MapRenderOptions options;
  options.scale = scale;
  options.highlightRide = ride;
  options.previewWaterLevel = waterLevel;
  return options;
}

// Colour at the centre and at the corner of tile (row, column).
Rgb Centre(const MapPicture& p, int row, int column) {
  // At takes x before y, so the column comes first: tile (1, 3) at scale 4 has its centre at (14,
  // 6) and its corner at (12, 4).
  return p.At(column * kScale + kScale / 2, row * kScale + kScale / 2);
}
Rgb Corner(const MapPicture& p, int row, int column) {
  return p.At(column * kScale, row * kScale);
}

// One tile for each kind of colour the tests look up. The track pieces at (1, 0) and (1, 3) belong
// to rides 3 and 5, which the highlight test tells apart. Tiles not set here keep the builder's
// default, drawn as land of height 14.
ParkBuilder SmallPark() {
  ParkBuilder park;
  park.SetTile(0, 0, {Surface(20, 20)});
  park.SetTile(0, 1, {Surface(8, 8, 0x03)});
  park.SetTile(0, 2, {Surface(14, 14), Path(16, 0, 0x30)});
  park.SetTile(0, 3, {Surface(14, 14), Path(64, 0, 0x30)});
  park.SetTile(0, 4, {Surface(14, 14), LargeScenery(2)});
  park.SetTile(1, 0, {Surface(14, 14), Track(3, 16, 24)});
  park.SetTile(1, 1, {Surface(14, 14), RideEntrance(3, 0, 16, 24)});
  park.SetTile(1, 2, {Surface(14, 14), RideEntrance(3, 1, 16, 24)});
  park.SetTile(1, 3, {Surface(14, 14), Track(5, 16, 24)});
  park.SetTile(1, 4, {Surface(14, 14), Fence(1, 1, 1, 1)});
  return park;
}

TEST(MapRender, PictureHasOneScaledCellPerTile) {
  const auto grid = SmallPark().BuildGrid();
  const MapPicture picture = RenderParkMap(*grid, Options(kScale));
  EXPECT_EQ(picture.width, 128 * kScale);
  EXPECT_EQ(picture.height, 128 * kScale);
  EXPECT_EQ(picture.rgb.size(), static_cast<std::size_t>(picture.width * picture.height * 3));
}

TEST(MapRender, TilesShowTheirTopmostKindOfElement) {
  const auto grid = SmallPark().BuildGrid();
  const MapPicture p = RenderParkMap(*grid, Options(kScale));
  struct Case {
    int row, column;
    Rgb centre;
  };
  const Case cases[] = {
      {0, 0, LandColour(20)},     {0, 1, colours::kWater},        {0, 2, colours::kPath},
      {0, 3, colours::kRoad},     {0, 4, colours::kLargeScenery}, {1, 0, colours::kTrack},
      {1, 1, colours::kEntrance}, {1, 2, colours::kExit},         {1, 3, colours::kTrack},
      {1, 4, LandColour(14)},     {5, 5, LandColour(14)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Centre(p, c.row, c.column), c.centre) << c.row << "," << c.column;
  }
  // A fence shows at the edge of its cell only; the centre of the same tile was checked as plain
  // land above.
  EXPECT_EQ(Corner(p, 1, 4), colours::kFence);
  EXPECT_EQ(Corner(p, 0, 2), colours::kPath) << "paths fill their cell so that they join up";
}

// Scenery and ride pieces fill their whole cell at every scale, so that they read as solid
// shapes even at one pixel per tile.
TEST(MapRender, SceneryAndRidePiecesFillTheirWholeCellAtEveryScale) {
  const auto grid = SmallPark().BuildGrid();
  for (const int scale : {1, 2, 3, 4, 8}) {
    const MapPicture p = RenderParkMap(*grid, Options(scale));
    for (const auto& [row, column, colour] :
         {std::tuple{0, 4, colours::kLargeScenery}, std::tuple{1, 0, colours::kTrack},
          std::tuple{1, 1, colours::kEntrance}}) {
      for (int y = 0; y < scale; ++y) {
        for (int x = 0; x < scale; ++x) {
          ASSERT_EQ(p.At(column * scale + x, row * scale + y), colour)
              << "scale " << scale << ", tile " << row << "," << column << ", pixel " << x << ","
              << y;
        }
      }
    }
  }
}

TEST(MapRender, HighlightDimsOtherRidesAndRingsTheChosenOne) {
  const auto grid = SmallPark().BuildGrid();
  // Ride 3 is chosen, so its track keeps the normal colour and gains a border, while the track of
  // ride 5 is dimmed and gets none.
  const MapPicture p = RenderParkMap(*grid, Options(kScale, 3));
  EXPECT_EQ(Centre(p, 1, 0), colours::kTrack);
  EXPECT_EQ(Corner(p, 1, 0), colours::kHighlightBorder);
  EXPECT_EQ(Centre(p, 1, 3), colours::kDimTrack);
  EXPECT_NE(Corner(p, 1, 3), colours::kHighlightBorder);
}

TEST(MapRender, BuriedRidePiecesAreDrawnHollow) {
  // Both tiles hold the same track piece, and only the land differs: at height 12 it buries the
  // piece, at 4 it lies below it.
  ParkBuilder park;
  park.SetTile(0, 0, {Track(3, 4, 12), Surface(12, 12)});
  park.SetTile(0, 1, {Surface(4, 4), Track(3, 4, 12)});
  const auto grid = park.BuildGrid();
  const MapPicture p = RenderParkMap(*grid, Options(kScale));
  EXPECT_EQ(Corner(p, 0, 0), colours::kTrack) << "the ring of a buried piece";
  EXPECT_EQ(Centre(p, 0, 0), LandColour(12)) << "land shows inside it";
  EXPECT_EQ(Centre(p, 0, 1), colours::kTrack) << "a piece above ground is filled";
}

TEST(MapRender, LandGetsLighterWithHeight) {
  EXPECT_LT(LandColour(0).g, LandColour(40).g);
  EXPECT_LT(LandColour(40).g, LandColour(120).g);
  // The scale of colours has its end at or below height 120, so higher land looks the same.
  EXPECT_EQ(LandColour(200), LandColour(120));
}

// A tile counts as water in a plain picture, or as flooded in a preview, when the ground pixel
// just right of its corner (off the preview's stripes) has that colour.
std::vector<bool> WaterTiles(const MapPicture& p, Rgb water) {
  std::vector<bool> tiles;
  for (int row = 0; row < 128; ++row) {
    for (int column = 0; column < 128; ++column) {
      // The list runs row by row, tile (row, column) at row * 128 + column, so lists from two
      // pictures can be compared directly.
      tiles.push_back(p.At(column * kScale + 1, row * kScale) == water);
    }
  }
  return tiles;
}

TEST(MapRender, FloodPreviewShowsWhatTheWaterTableThenDoes) {
  ParkBuilder park;
  for (int column = 0; column < 128; ++column) {
    // Row 3 rises by one per column, from 0 to 127, so each positive level tried has ground on
    // both sides of it. Two columns in three start with water, which shows what happens to water
    // already there.
    park.SetTile(3, column, {Surface(static_cast<std::uint8_t>(column), 0, column % 3 ? 0x02 : 0)});
  }
  // With two surfaces in one tile, at 40 and 10, the preview and the edit have to agree on how
  // such a tile is treated; level 28 lies between them.
  park.SetTile(4, 0, {Surface(40, 40), Surface(10, 10)});
  auto grid = park.BuildGrid();
  for (const int level : {-3, 0, 3, 6, 28, 40}) {
    const MapPicture preview = RenderParkMap(*grid, Options(kScale, {}, level));
    // SetWaterTable changes the grid it is given, so each level starts from a fresh one and the
    // preview's grid stays as built.
    auto flooded = park.BuildGrid();
    SetWaterTable(*flooded, level);
    const MapPicture after = RenderParkMap(*flooded, Options(kScale));
    // The two colours differ, so what is compared is which tiles have them. A tile that was wet
    // before and stays wet must therefore take the preview colour as well.
    EXPECT_EQ(WaterTiles(preview, colours::kFloodPreview), WaterTiles(after, colours::kWater))
        << "level " << level;
  }
}

TEST(MapRender, FloodPreviewIsStripedSoItDiffersFromWaterWithoutColour) {
  ParkBuilder park;
  park.SetTile(0, 0, {Surface(0, 0)});
  const auto grid = park.BuildGrid();
  const MapPicture p = RenderParkMap(*grid, Options(kScale, {}, 6));
  // The stripe covers the cell's corner pixel, which is why WaterTiles samples one pixel to the
  // right.
  EXPECT_EQ(p.At(0, 0), colours::kFloodPreviewStripe);
  EXPECT_EQ(p.At(1, 0), colours::kFloodPreview);
}

TEST(MapRender, ScaleIsClamped) {
  const auto grid = SmallPark().BuildGrid();
  // Scale 0 is raised to 1 and 99 lowered to 16, giving widths of 128 and 2048 pixels.
  EXPECT_EQ(RenderParkMap(*grid, Options(0)).width, 128);
  EXPECT_EQ(RenderParkMap(*grid, Options(99)).width, 128 * 16);
}

}  // namespace
}  // namespace pomvale
