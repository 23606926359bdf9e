// The map picture: land or water as the ground, then paths, scenery and ride pieces, then rings.
#include "render/map_render.h"

#include <algorithm>

#include "edits/water_table.h"

namespace pomvale {

namespace {

// Turns the tile grid into an RGB picture with one square cell per tile. RenderParkMap clamps the
// scale, allocates the picture and, tile by tile, has Summarise reduce the element list to flags
// and heights, which DrawTile then paints through a Canvas onto the picture's buffer. Painting
// order decides what shows, because a later layer replaces the pixels of an earlier one.
constexpr std::uint8_t kRoadType = 64;

// What one tile shows, gathered in one pass over its elements.
struct TileSummary {
  bool hasSurface = false;
  std::uint8_t landHeight = 0;
  bool hasWater = false;
  bool floodsInPreview = false;
  bool hasPath = false;
  bool hasRoad = false;
  bool hasScenery = false;
  bool hasFence = false;
  bool hasTrack = false;
  bool hasEntrance = false;
  bool hasExit = false;
  bool highlighted = false;
  bool otherRide = false;
  std::uint8_t topSurfaceHeight = 0;
  std::uint8_t highestRideClearance = 0;
};

TileSummary Summarise(const Tile& tile, const MapRenderOptions& options) {
  TileSummary s;
  for (const TTileElement& e : TileElementsOf(tile)) {
    // Byte 4 of an entrance element is read as its kind: 0 an entrance, 1 an exit. Elements with a
    // higher value are no ride piece, so they neither raise the clearance nor count for the
    // highlight.
    const bool ridePiece = e.Type() == etTrack || (e.Type() == etEntrance && e.bytes[4] <= 1);
    if (ridePiece) s.highestRideClearance = std::max(s.highestRideClearance, e.ClearanceHeight());
    if (ridePiece && options.highlightRide) {
      if (e.bytes[7] == *options.highlightRide) {
        s.highlighted = true;
      } else {
        s.otherRide = true;
      }
    }
    switch (e.Type()) {
      case etSurface:
        // The land colour comes from the first surface in the list, while the buried test uses the
        // highest one, so the two heights can differ on a tile with several surfaces.
        if (!s.hasSurface) s.landHeight = e.BaseHeight();
        s.hasSurface = true;
        s.topSurfaceHeight = std::max(s.topSurfaceHeight, e.BaseHeight());
        s.hasWater |= WaterLevelOf(e) != 0;
        if (options.previewWaterLevel) {
          s.floodsInPreview |= WaterTableFloods(e, *options.previewWaterLevel);
        }
        break;
      case etPath:
        s.hasPath = true;
        s.hasRoad |= e.bytes[4] == kRoadType;
        break;
      case etLargeScenery:
        s.hasScenery = true;
        break;
      case etFence:
        s.hasFence = true;
        break;
      case etTrack:
        s.hasTrack = true;
        break;
      case etEntrance:
        s.hasEntrance |= e.bytes[4] == 0;
        s.hasExit |= e.bytes[4] == 1;
        break;
      default:
        break;
    }
  }
  return s;
}

class Canvas {
 public:
  explicit Canvas(MapPicture& picture) : picture_(picture) {}

  void Fill(int x0, int y0, int size, Rgb colour) {
    for (int y = y0; y < y0 + size; ++y) {
      for (int x = x0; x < x0 + size; ++x) Put(x, y, colour);
    }
  }

  void Ring(int x0, int y0, int size, Rgb colour) {
    for (int i = 0; i < size; ++i) {
      Put(x0 + i, y0, colour);
      Put(x0 + i, y0 + size - 1, colour);
      Put(x0, y0 + i, colour);
      Put(x0 + size - 1, y0 + i, colour);
    }
  }

  // Diagonal stripes, so the preview reads as different from water without its colour.
  void Stripes(int x0, int y0, int size, Rgb colour) {
    for (int y = y0; y < y0 + size; ++y) {
      for (int x = x0; x < x0 + size; ++x) {
        // The sum uses picture coordinates, not cell ones, so stripes run on unbroken from one
        // flooded cell into the next.
        if ((x + y) % 4 == 0) Put(x, y, colour);
      }
    }
  }

 private:
  // Does no bounds check, so callers must stay inside the picture. In a picture 512 pixels wide, x
  // 5 and y 2 give byte (2 * 512 + 5) * 3 = 3087.
  void Put(int x, int y, Rgb colour) {
    std::uint8_t* p = &picture_.rgb[(static_cast<std::size_t>(y) * picture_.width + x) * 3];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
  }

  MapPicture& picture_;
};

Rgb RidePieceColour(const TileSummary& s, bool dim) {
  if (dim) return map_colours::kDimTrack;
  if (s.hasTrack) return map_colours::kTrack;
  return s.hasEntrance ? map_colours::kEntrance : map_colours::kExit;
}

void DrawTile(Canvas& canvas, const TileSummary& s, int x0, int y0, int scale,
              const MapRenderOptions& options, bool changed) {
  Rgb ground = LandColour(s.landHeight);
  const bool preview = options.previewWaterLevel.has_value();
  // A preview replaces the view of existing water: while it is on, a tile with water that the
  // preview does not flood is drawn as land.
  if (preview ? s.floodsInPreview : s.hasWater) {
    ground = preview ? map_colours::kFloodPreview : map_colours::kWater;
  }
  canvas.Fill(x0, y0, scale, ground);
  // At scale 1 a stripe pixel is the whole cell, so cells on every fourth diagonal would lose the
  // flood colour.
  if (preview && s.floodsInPreview && scale >= 2) {
    canvas.Stripes(x0, y0, scale, map_colours::kFloodPreviewStripe);
  }

  // Paths, scenery and ride pieces fill their whole cell, so that neighbouring pieces join into
  // solid shapes that read at every scale.
  if (s.hasPath) canvas.Fill(x0, y0, scale, s.hasRoad ? map_colours::kRoad : map_colours::kPath);
  if (s.hasScenery) canvas.Fill(x0, y0, scale, map_colours::kLargeScenery);
  const bool ridePiece = s.hasTrack || s.hasEntrance || s.hasExit;
  if (ridePiece) {
    // One piece of the highlighted ride is enough to keep the tile in full colour, even when it
    // also holds pieces of other rides.
    const bool dim = options.highlightRide.has_value() && !s.highlighted;
    const Rgb colour = RidePieceColour(s, dim);
    // A piece with land at or above its top is under ground: drawn hollow, over the land.
    const bool buried = s.hasSurface && s.topSurfaceHeight >= s.highestRideClearance;
    // A ring needs at least 3 pixels a side to leave a hollow. At scale 4, a piece with clearance
    // 20 under land at height 24 shows 2 x 2 pixels of land inside its ring; at scale 2 it is
    // filled like any other.
    if (buried && scale >= 3) {
      canvas.Ring(x0, y0, scale, colour);
    } else {
      canvas.Fill(x0, y0, scale, colour);
    }
  }
  // The rings share the same outermost pixels, so the order sets which one shows: highlight over
  // fence, and changed over both.
  if (scale >= 3 && s.hasFence) canvas.Ring(x0, y0, scale, map_colours::kFence);
  if (scale >= 3 && s.highlighted) canvas.Ring(x0, y0, scale, map_colours::kHighlightBorder);
  // Drawn last and at every scale: at the smallest the whole cell is the ring.
  if (changed) canvas.Ring(x0, y0, scale, map_colours::kChangedBorder);
}

}  // namespace

Rgb LandColour(std::uint8_t baseHeight) {
  // Olive green from dark (low land) to pale (high land); heights above 120 stay palest.
  const int t = std::min<int>(baseHeight, 120);
  // Height 14 gives 74, 104, 47. The cap of 120 keeps the largest channel at 210, so no sum wraps
  // in its byte.
  return Rgb{static_cast<std::uint8_t>(60 + t), static_cast<std::uint8_t>(90 + t),
             static_cast<std::uint8_t>(40 + t / 2)};
}

Rgb MapPicture::At(int x, int y) const {
  const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return Rgb{p[0], p[1], p[2]};
}

MapPicture RenderParkMap(const TileElementGrid& grid, const MapRenderOptions& options) {
  const int scale = std::clamp(options.scale, 1, 16);
  MapPicture picture;
  picture.width = kMapColumns * scale;
  picture.height = kMapRows * scale;
  picture.rgb.assign(static_cast<std::size_t>(picture.width) * picture.height * 3, 0);
  Canvas canvas(picture);
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      const TileSummary summary = Summarise(grid[row][column], options);
      const std::size_t tile = static_cast<std::size_t>(row) * kMapColumns + column;
      // A list shorter than the map is allowed: tiles past its end count as unchanged.
      const bool changed = tile < options.changedTiles.size() && options.changedTiles[tile];
      DrawTile(canvas, summary, column * scale, row * scale, scale, options, changed);
    }
  }
  return picture;
}

}  // namespace pomvale
