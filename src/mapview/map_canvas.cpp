// The map canvas: one-to-one drawing of the rendered map and mouse-to-tile tracking.
#include "mapview/map_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "park/tile_elements.h"

namespace pomvale {

namespace {

constexpr int kDefaultSide = kMapColumns * kDefaultMapScale;
constexpr int kSmallestSide = kMapColumns;

}  // namespace

MapCanvas::MapCanvas(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MapCanvas"));
  // Without this, Qt reports mouse moves only while a button is held, and plain hovering would
  // find no tile.
  setMouseTracking(true);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  // Until a layout places it, the canvas has the default map's size, so the first picture is
  // drawn at the default scale.
  resize(kDefaultSide, kDefaultSide);
}

void MapCanvas::SetPicture(QImage picture, QString note) {
  picture_ = std::move(picture);
  note_ = std::move(note);
  update();
}

int MapCanvas::BestScale() const {
  return FittingScale(width(), height());
}

// The scale comes from the picture, not from BestScale: after a resize the old picture stays until
// a new one is set, and drawing and mouse lookup must agree on what is shown. A picture 4 *
// kMapColumns wide gives 4; a null one has width 0 and is held at 1.
MapLayout MapCanvas::Layout() const {
  const int scale = std::max(1, picture_.width() / kMapColumns);
  return CentredLayout(width(), height(), scale);
}

QSize MapCanvas::sizeHint() const {
  return QSize(kDefaultSide, kDefaultSide);
}

QSize MapCanvas::minimumSizeHint() const {
  return QSize(kSmallestSide, kSmallestSide);
}

void MapCanvas::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const MapLayout layout = Layout();
  painter.drawImage(QPoint(layout.left, layout.top), picture_);
  if (!note_.isEmpty()) {
    const QRect mapRect(layout.left, layout.top, picture_.width(), picture_.height());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(mapRect, Qt::AlignCenter | Qt::TextWordWrap, note_);
  }
}

void MapCanvas::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Compares widths in pixels, so a resize that still fits the picture's scale asks for nothing.
  if (picture_.width() != kMapColumns * BestScale()) emit BestScaleChanged(BestScale());
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Without a picture there are no tiles to point at, so the layout's fallback scale is not used
  // for lookup.
  SetHovered(picture_.isNull() ? std::nullopt : TileAtPoint(Layout(), at.x(), at.y()));
  QWidget::mouseMoveEvent(event);
}

void MapCanvas::leaveEvent(QEvent* event) {
  SetHovered(std::nullopt);
  QWidget::leaveEvent(event);
}

void MapCanvas::SetHovered(std::optional<TileCoord> tile) {
  // Moves within one tile stop here; hovered_ is set before the signal goes out.
  if (tile == hovered_) return;
  hovered_ = tile;
  emit HoveredTileChanged(tile);
}

}  // namespace pomvale
