// The park map window offscreen: drawing, redraw after edits, highlight, flood preview, hover.
#include "mapview/park_map_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <limits>

#include "edits/edits.h"
#include "loaded_session.h"
#include "mapview/map_canvas.h"
#include "render/map_render.h"
#include "support/demo_park.h"
#include "support/park_builder.h"

namespace pomvale {
namespace {

using namespace test;
namespace colours = map_colours;

// A few tiles that the edits change visibly; every other tile is land at height 14.
ParkBuilder SmallPark() {
  ParkBuilder park;
  park.SetTile(12, 40, {Surface(14, 14), Path(16, 0, 0x30)});
  // Rides 5 and 6 lie on neighbouring tiles, so highlighting one can be seen to dim the other.
  park.SetTile(3, 7, {Surface(14, 14), Track(5, 16, 24)});
  park.SetTile(3, 8, {Surface(14, 14), Track(6, 16, 24)});
  park.SetTile(20, 100, {Surface(8, 8, 0x03)});
  return park;
}

// Drops the alpha channel, so a pixel can be compared directly with the map colours.
Rgb PixelAt(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return Rgb{static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)),
             static_cast<std::uint8_t>(qBlue(p))};
}

class ParkMapWindowTest : public ::testing::Test {
 protected:
  // The events are processed here so that showing and sizing have taken effect before a test reads
  // the scale or the picture.
  ParkMapWindowTest() : window(session) {
    window.resize(window.sizeHint());
    window.show();
    QApplication::processEvents();
  }

  // LoadImage changes only the session, so the window has to be told to redraw.
  void Load(const ParkBuilder& park) {
    LoadImage(session, park.BuildImage());
    window.Redraw();
  }

  // Rows run down and columns run across: at scale 4, row 12 and column 40 give the pixel x = 162,
  // y = 50. Paths and tracks are looked for here, land and borders at the corner. At scale 1 both
  // helpers read the same pixel.
  Rgb Centre(int row, int column) const {
    const int s = window.MapScale();
    return PixelAt(window.MapImage(), column * s + s / 2, row * s + s / 2);
  }
  Rgb Corner(int row, int column) const {
    const int s = window.MapScale();
    return PixelAt(window.MapImage(), column * s, row * s);
  }

  MapCanvas& Canvas() { return *window.findChild<MapCanvas*>(QStringLiteral("MapCanvas")); }

  // sendEvent delivers the event before it returns, so the hover text can be checked at once.
  void MoveMouse(QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(Canvas().mapToGlobal(at)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Canvas(), &move);
  }

  // Must stay declared before window: members are constructed in this order, and window is built
  // from the session.
  Session session;
  ParkMapWindow window;
};

TEST_F(ParkMapWindowTest, OpensAsTheParkMapToolWindowAtTheDefaultScale) {
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Park Map"));
  EXPECT_EQ(window.objectName(), QStringLiteral("ParkMapWindow"));
  EXPECT_TRUE(window.isWindow());
  EXPECT_EQ(window.windowType(), Qt::Tool);
  EXPECT_EQ(window.MapScale(), 4);
  EXPECT_EQ(window.MapImage().size(), QSize(512, 512));
}

TEST_F(ParkMapWindowTest, ShowsAGreyMapWithANoteUntilAParkIsLoaded) {
  const QImage empty = window.MapImage();
  EXPECT_EQ(window.HoverLabelText(), QStringLiteral("No park loaded"));
  const QRgb grey = empty.pixel(0, 0);
  // Steps of 7 are not a multiple of the 4-pixel tile, so the samples reach all pixel positions
  // within a tile, not just its corner.
  for (int y = 0; y < empty.height(); y += 7) {
    for (int x = 0; x < empty.width(); x += 7) ASSERT_EQ(empty.pixel(x, y), grey);
  }
  Load(SmallPark());
  EXPECT_EQ(Centre(12, 40), colours::kPath);
  EXPECT_EQ(Corner(0, 0), LandColour(14));
  EXPECT_NE(window.HoverLabelText(), QStringLiteral("No park loaded"));

  // The grid still holds the park, so this shows that the window goes by the edit state and not by
  // what the grid contains.
  session.EditState = kNoFileLoaded;
  window.Redraw();
  EXPECT_EQ(window.MapImage(), empty);
  EXPECT_EQ(window.HoverLabelText(), QStringLiteral("No park loaded"));
}

TEST_F(ParkMapWindowTest, RedrawShowsTheGridAfterAnEdit) {
  struct Case {
    const char* name;
    std::function<void(TileElementGrid&)> edit;
    int row, column;
    bool atCentre;
    Rgb before, after;
  };
  // Water levels and land heights use different steps: level 4 covers land of height 14, so the
  // two numbers cannot be compared directly.
  const Case cases[] = {
      {"roads", [](TileElementGrid& g) { MakeRoads(g); }, 12, 40, true, colours::kPath,
       colours::kRoad},
      {"water table", [](TileElementGrid& g) { SetWaterTable(g, 4); }, 0, 0, false, LandColour(14),
       colours::kWater},
      {"drained", [](TileElementGrid& g) { SetWaterTable(g, 0); }, 20, 100, false, colours::kWater,
       LandColour(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(SmallPark());
    // Reads the map image anew at each call, so the same lambda serves before and after the edit.
    const auto pixel = [&] {
      return c.atCentre ? Centre(c.row, c.column) : Corner(c.row, c.column);
    };
    EXPECT_EQ(pixel(), c.before);
    c.edit(*session.TileElements);
    session.EditState = kUnsavedEdits;
    window.Redraw();
    EXPECT_EQ(pixel(), c.after);
  }
}

TEST_F(ParkMapWindowTest, HighlightMarksOneRideUntilCleared) {
  Load(SmallPark());
  const QImage plain = window.MapImage();
  window.SetHighlightRide(5);
  EXPECT_EQ(window.HighlightRide(), std::optional<std::uint8_t>(5));
  EXPECT_EQ(Centre(3, 7), colours::kTrack);
  EXPECT_EQ(Corner(3, 7), colours::kHighlightBorder);
  EXPECT_EQ(Centre(3, 8), colours::kDimTrack);
  // The highlight moves straight from one ride to the other without being cleared, so ride 5 has
  // to lose its border colour and become dim.
  window.SetHighlightRide(6);
  EXPECT_EQ(Centre(3, 7), colours::kDimTrack);
  EXPECT_EQ(Corner(3, 8), colours::kHighlightBorder);
  window.SetHighlightRide(std::nullopt);
  EXPECT_EQ(window.MapImage(), plain);
}

// The picture with both preview colours read as water: what the map shows after the edit.
QImage PreviewAsWater(QImage image) {
  // The image is a copy, so the caller's preview keeps its own colours for the later comparisons.
  const QRgb water = qRgb(colours::kWater.r, colours::kWater.g, colours::kWater.b);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb p = PixelAt(image, x, y);
      if (p == colours::kFloodPreview || p == colours::kFloodPreviewStripe) {
        image.setPixel(x, y, water);
      }
    }
  }
  return image;
}

TEST_F(ParkMapWindowTest, FloodPreviewShowsWhatTheWaterTableThenDoes) {
  const std::vector<std::uint8_t> demo = DemoParkImage();
  // The negative and the largest level check that the preview and the edit treat values out of
  // range alike.
  for (const int level : {0, 4, 7, 12, 40, -3, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(level);
    // Each pass needs a fresh park because SetWaterTable below changes the session's grid. No
    // Redraw follows, so setting the preview level has to bring the picture up to date by itself.
    LoadImage(session, demo);
    window.SetPreviewWaterLevel(level);
    const QImage preview = window.MapImage();
    window.SetPreviewWaterLevel(std::nullopt);
    const QImage before = window.MapImage();
    SetWaterTable(*session.TileElements, level);
    window.Redraw();
    EXPECT_EQ(PreviewAsWater(preview), window.MapImage());
    // Without this check, a preview that drew nothing could pass at levels that flood no tile.
    // Level 12 must flood some, in colours other than plain water.
    if (level == 12) {
      EXPECT_NE(preview, before) << "the preview must be visible";
      EXPECT_NE(PreviewAsWater(preview), preview) << "flooded tiles must look unlike water";
    }
  }
}

TEST_F(ParkMapWindowTest, HoveringATileShowsWhatItHolds) {
  Load(SmallPark());
  // Find the one path on screen by its colour, independently of the window's own arithmetic.
  const QImage shown = Canvas().grab().toImage();
  // An x of -1 means not found. The break leaves only the inner loop; the outer one stops through
  // its own condition on x.
  QPoint path(-1, -1);
  for (int y = 0; y < shown.height() && path.x() < 0; ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (PixelAt(shown, x, y) == colours::kPath) {
        path = QPoint(x, y);
        break;
      }
    }
  }
  ASSERT_GE(path.x(), 0);

  MoveMouse(path);
  const QString tarmac = QStringLiteral("Tile 40, 12: surface, height 14; tarmac path, height 16");
  EXPECT_EQ(window.HoverLabelText(), tarmac);
  EXPECT_EQ(Canvas().toolTip(), tarmac);

  // The mouse is not moved again, so Redraw alone must renew the label and the tooltip for the
  // tile last pointed at.
  MakeRoads(*session.TileElements);
  window.Redraw();
  const QString road = QStringLiteral("Tile 40, 12: surface, height 14; road, height 16");
  EXPECT_EQ(window.HoverLabelText(), road) << "the text follows the edit";
  EXPECT_EQ(Canvas().toolTip(), road);

  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&Canvas(), &leave);
  EXPECT_EQ(window.HoverLabelText(), QStringLiteral("Point at a tile to see what it holds."));
  EXPECT_TRUE(Canvas().toolTip().isEmpty());
}

TEST_F(ParkMapWindowTest, MapFollowsTheWindowSizeInWholeSteps) {
  Load(SmallPark());
  struct Case {
    int side;
    int lowestScale, highestScale;
  };
  // The bounds are loose because the canvas gets only part of the window. For example, 300 / 128
  // would give 2, but the canvas is left with less than 256 pixels on a side, so 1 is expected.
  const Case cases[] = {{1400, 5, 16}, {300, 1, 1}, {700, 2, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    window.resize(c.side, c.side);
    // The canvas gets its new size through events, so they have to run before it is measured.
    QApplication::processEvents();
    const int scale = window.MapScale();
    EXPECT_EQ(scale, FittingScale(Canvas().width(), Canvas().height()));
    EXPECT_GE(scale, c.lowestScale);
    EXPECT_LE(scale, c.highestScale);
    EXPECT_EQ(window.MapImage().width(), 128 * scale);
    EXPECT_EQ(Centre(12, 40), colours::kPath);
  }
}

}  // namespace
}  // namespace pomvale
