// Generates a tiny park map and draws it as an isometric picture.
#include "ui/park_picture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace pomvale {

namespace {

// Computes a 12 by 12 tile map from formulas and a fixed random sequence, then paints it over a
// sky. GenerateMap settles ground, height and trees, and Projection turns tile coordinates into
// pixels for everything standing on the map. Nothing tests depth, so later painting covers
// earlier: sky, tiles, trees, wheel, coaster. All share one painter and leave their pen and brush
// behind, so each function must set its own.
constexpr int kMapSize = 12;

enum class Ground { kGrass, kWater, kPath };

struct MapTile {
  int height = 0;
  Ground ground = Ground::kGrass;
  bool tree = false;
};

using ParkMap = std::array<std::array<MapTile, kMapSize>, kMapSize>;

// A fixed-seed generator, so the picture never changes.
class Dice {
 public:
  // Gives 0 to sides - 1, so `sides` must be positive. The upper half of the state is used because
  // the low bits of such a generator repeat after short cycles.
  int Roll(int sides) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 16) % static_cast<std::uint32_t>(sides));
  }

 private:
  std::uint32_t state_ = 2026u;
};

ParkMap GenerateMap() {
  ParkMap map;
  Dice dice;
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      MapTile& tile = map[y][x];
      const double hill = 1.6 * std::sin(x * 0.55) + 1.2 * std::cos(y * 0.45 + 0.8);
      // Heights run from 0 to 4: at x = 3, y = 0 the hill is about 2.43, and 3.93 rounds to 4.
      // Negative results are raised to 0.
      tile.height = std::max(0, static_cast<int>(std::lround(1.5 + hill)));
      // A flat lake around tile (9, 9): (7, 8) gives 4 + 1 = 5 and is water, while (7, 7) gives 8
      // and stays land.
      if (x >= 7 && y >= 7 && (x - 9) * (x - 9) + (y - 9) * (y - 9) <= 5) {
        tile.ground = Ground::kWater;
        tile.height = 0;
      } else if (y == 5 || (x == 4 && y < 5)) {
        tile.ground = Ground::kPath;
      } else {
        // Only grass tiles roll, so turning one into path or water removes a roll and shifts the
        // trees of the tiles after it.
        tile.tree = dice.Roll(5) == 0;
      }
    }
  }
  return map;
}

struct Projection {
  double originX;
  double originY;
  double halfWidth;
  double halfHeight;
  double step;

  QPointF At(double x, double y, double height) const {
    // x runs down to the right and y down to the left, so a larger x + y is nearer the viewer.
    return QPointF(originX + (x - y) * halfWidth, originY + (x + y) * halfHeight - height * step);
  }
};

QColor GroundColour(Ground ground) {
  switch (ground) {
    case Ground::kWater:
      return QColor(58, 120, 210);
    case Ground::kPath:
      return QColor(150, 140, 130);
    case Ground::kGrass:
      break;
  }
  return QColor(92, 168, 64);
}

void DrawTile(QPainter& p, const Projection& view, int x, int y, const MapTile& tile) {
  const double h = tile.height;
  const QPointF north = view.At(x, y, h), east = view.At(x + 1, y, h);
  const QPointF south = view.At(x + 1, y + 1, h), west = view.At(x, y + 1, h);
  // The two visible sides reach down to height -1, so even a tile at height 0 shows an edge;
  // nearer tiles, painted later, hide what they stand in front of.
  const QPointF southGround = view.At(x + 1, y + 1, -1), westGround = view.At(x, y + 1, -1);
  const QPointF eastGround = view.At(x + 1, y, -1);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 86, 50));
  p.drawPolygon(QPolygonF({west, south, southGround, westGround}));
  p.setBrush(QColor(96, 66, 38));
  p.drawPolygon(QPolygonF({south, east, eastGround, southGround}));
  const QColor top = GroundColour(tile.ground);
  p.setBrush((x + y) % 2 == 0 ? top : top.darker(108));
  p.drawPolygon(QPolygonF({north, east, south, west}));
}

void DrawTree(QPainter& p, const Projection& view, int x, int y, const MapTile& tile) {
  const QPointF foot = view.At(x + 0.5, y + 0.5, tile.height);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 60, 30));
  p.drawRect(QRectF(foot.x() - 0.8, foot.y() - 4.0, 1.6, 4.0));
  p.setBrush(QColor(30, 110, 40));
  p.drawEllipse(QPointF(foot.x(), foot.y() - 6.0), 3.2, 3.6);
  p.setBrush(QColor(60, 150, 60));
  p.drawEllipse(QPointF(foot.x() - 0.9, foot.y() - 6.8), 1.4, 1.5);
}

void DrawCoaster(QPainter& p, const Projection& view, const ParkMap& map) {
  // A loop of track over the hills on the left of the park.
  const std::vector<QPointF> route = {{1.5, 7.0}, {1.5, 9.5}, {2.5, 10.8}, {4.5, 10.8},
                                      {5.5, 9.0}, {5.0, 7.0}, {3.5, 6.6},  {2.5, 8.2},
                                      {3.5, 9.2}, {4.2, 8.0}, {3.0, 6.7}};
  constexpr double kTrackHeight = 5.5;
  QPainterPath track;
  p.setPen(QPen(QColor(150, 150, 150), 0.8));
  for (std::size_t i = 0; i < route.size(); ++i) {
    const QPointF& at = route[i];
    // Truncation picks the tile under the point: (2.5, 10.8) reads map[10][2]. Route coordinates
    // must stay from 0 to below 12, since the index is unchecked.
    const int ground = map[static_cast<int>(at.y())][static_cast<int>(at.x())].height;
    const double rise = kTrackHeight + 1.5 * std::sin(i * 1.3);
    const QPointF top = view.At(at.x(), at.y(), ground + rise);
    p.drawLine(view.At(at.x(), at.y(), ground), top);
    if (i == 0) {
      track.moveTo(top);
    } else {
      track.lineTo(top);
    }
  }
  track.closeSubpath();
  // Without this the loop would be filled with the last car colour DrawWheel left in the brush.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(210, 30, 30), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(track);
}

void DrawWheel(QPainter& p, const Projection& view, const ParkMap& map) {
  constexpr int kX = 8, kY = 3;
  const QPointF foot = view.At(kX + 0.5, kY + 0.5, map[kY][kX].height);
  const QPointF hub(foot.x(), foot.y() - 14.0);
  constexpr double kRadius = 10.0;
  p.setPen(QPen(QColor(80, 80, 90), 1.2));
  p.drawLine(foot + QPointF(-4, 0), hub);
  p.drawLine(foot + QPointF(4, 0), hub);
  p.setPen(QPen(QColor(240, 240, 250), 0.6));
  for (int spoke = 0; spoke < 8; ++spoke) {
    const double angle = spoke * std::numbers::pi / 4.0;
    p.drawLine(hub, hub + kRadius * QPointF(std::cos(angle), std::sin(angle)));
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(250, 200, 40), 1.2));
  p.drawEllipse(hub, kRadius, kRadius);
  p.setPen(Qt::NoPen);
  for (int car = 0; car < 8; ++car) {
    // The extra 22.5 degrees put each car midway between two spokes.
    const double angle = car * std::numbers::pi / 4.0 + std::numbers::pi / 8.0;
    p.setBrush(car % 2 == 0 ? QColor(230, 60, 60) : QColor(60, 90, 230));
    p.drawEllipse(hub + kRadius * QPointF(std::cos(angle), std::sin(angle)), 1.5, 1.5);
  }
}

void DrawSky(QPainter& p, int width, int height) {
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0.0, QColor(110, 170, 235));
  sky.setColorAt(0.6, QColor(200, 225, 250));
  sky.setColorAt(1.0, QColor(225, 240, 255));
  // This also gives every pixel its first value, since a new QImage starts with undefined
  // contents.
  p.fillRect(QRect(0, 0, width, height), sky);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 220));
  p.drawEllipse(QPointF(width * 0.2, height * 0.12), 12, 4);
  p.drawEllipse(QPointF(width * 0.27, height * 0.1), 8, 5);
  p.drawEllipse(QPointF(width * 0.78, height * 0.18), 14, 4);
}

}  // namespace

QImage DrawParkPicture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  DrawSky(p, width, height);

  const ParkMap map = GenerateMap();
  const double halfWidth = width / (2.0 * kMapSize);
  // At width 240 a tile's half width is 10, and its half height and step are 5. The origin is then
  // at y = height - 126, the front corner of the ground at height - 6 and the foot of its wall at
  // height - 1.
  const Projection view{width / 2.0, height - 2.0 * kMapSize * halfWidth / 2.0 - 6.0, halfWidth,
                        halfWidth / 2.0, halfWidth / 2.0};
  // Back to front, so nearer tiles cover farther ones.
  for (int diagonal = 0; diagonal < 2 * kMapSize - 1; ++diagonal) {
    for (int y = 0; y < kMapSize; ++y) {
      const int x = diagonal - y;
      // On diagonal 12, for example, y = 0 would need x = 12, which is off the map.
      if (x < 0 || x >= kMapSize) continue;
      DrawTile(p, view, x, y, map[y][x]);
    }
  }
  // Trees wait until all the ground is painted, or nearer tiles would cut into their crowns.
  for (int diagonal = 0; diagonal < 2 * kMapSize - 1; ++diagonal) {
    for (int y = 0; y < kMapSize; ++y) {
      const int x = diagonal - y;
      if (x >= 0 && x < kMapSize && map[y][x].tree) DrawTree(p, view, x, y, map[y][x]);
    }
  }
  DrawWheel(p, view, map);
  DrawCoaster(p, view, map);
  p.end();
  return image;
}

}  // namespace pomvale
