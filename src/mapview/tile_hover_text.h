// The window's hover text for the tile under the mouse, translated, with rides by name.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>

#include "mapview/hover_text.h"
#include "mapview/map_layout.h"
#include "park/tile_elements.h"

namespace pomvale {

// The name that the ride list gives the ride in a slot, or nothing for a slot it does not list.
using RideNameOf = std::function<QString(std::uint8_t slot)>;

class HoverTexts {
  Q_DECLARE_TR_FUNCTIONS(HoverTexts)

 public:
  // "Tile 12, 40: surface, height 14; track of Big Wheel 1, height 16": column, row, then the
  // elements in slot order, joined by "; ". Rides are named by `rideName`, or by their slot
  // where it has no name for them.
  static QString Text(const Tile& tile, TileCoord where, const RideNameOf& rideName);
};

}  // namespace pomvale
