// MapLegend: colour swatches with words, so the park map's colours explain themselves.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "mapview/legend_entries.h"

namespace pomvale {

// A picture of one legend entry, `side` pixels square, drawn the way the map draws that kind of
// tile.
QPixmap LegendSwatch(const LegendEntry& entry, int side);

class MapLegend : public QWidget {
  Q_OBJECT

 public:
  explicit MapLegend(QWidget* parent = nullptr);
};

}  // namespace pomvale
