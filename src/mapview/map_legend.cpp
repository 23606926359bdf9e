// The legend beside the park map: one swatch and its words per map colour.
#include "mapview/map_legend.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace pomvale {

namespace {

// Builds the legend as a two-column grid, a painted swatch beside its translated words in each
// row. The constructor walks LegendEntries and has LegendSwatch paint each pixmap. A swatch starts
// out filled with the entry's main colour, so each shape adds only what differs from that.
constexpr int kSwatchSide = 16;
constexpr int kSwatchInset = 3;
constexpr int kStripeSpacing = 4;

QColor ToQColor(Rgb colour) {
  return QColor(colour.r, colour.g, colour.b);
}

}  // namespace

QPixmap LegendSwatch(const LegendEntry& entry, int side) {
  QPixmap swatch(side, side);
  swatch.fill(ToQColor(entry.colour));
  QPainter painter(&swatch);
  const QRect whole(0, 0, side, side);
  switch (entry.shape) {
    case SwatchShape::kFill:
      break;
    case SwatchShape::kGradient: {
      QLinearGradient gradient(0, 0, side, 0);
      gradient.setColorAt(0, ToQColor(entry.colour));
      gradient.setColorAt(1, ToQColor(entry.second));
      painter.fillRect(whole, gradient);
      break;
    }
    case SwatchShape::kStripes:
      painter.setPen(ToQColor(entry.second));
      // A stripe leans left by `side` pixels on its way down, so the starts run on past the right
      // edge to cover the lower right corner: for side 16 they go from 0 to 28.
      for (int start = 0; start < 2 * side; start += kStripeSpacing) {
        painter.drawLine(start, 0, start - side, side);
      }
      break;
    case SwatchShape::kInset:
      // The second colour covers everything first, so that it remains as a border once the main
      // colour is painted over the middle.
      painter.fillRect(whole, ToQColor(entry.second));
      painter.fillRect(whole.adjusted(kSwatchInset, kSwatchInset, -kSwatchInset, -kSwatchInset),
                       ToQColor(entry.colour));
      break;
    case SwatchShape::kRing:
      // Here the initial fill is what remains visible, as a rim two pixels wide.
      painter.fillRect(whole.adjusted(2, 2, -2, -2), ToQColor(entry.second));
      break;
  }
  return swatch;
}

MapLegend::MapLegend(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MapLegend"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  int row = 0;
  for (const LegendEntry& entry : LegendEntries()) {
    auto* swatch = new QLabel(this);
    swatch->setPixmap(LegendSwatch(entry, kSwatchSide));
    auto* words = new QLabel(tr(entry.words.c_str()), this);
    grid->addWidget(swatch, row, 0);
    grid->addWidget(words, row, 1);
    ++row;
  }
  // The empty row after the last entry takes all spare height, which keeps the entries together at
  // the top.
  grid->setRowStretch(row, 1);
}

}  // namespace pomvale
