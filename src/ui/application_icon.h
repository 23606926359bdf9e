// The program's icon, for its windows.
#pragma once

#include <QIcon>

namespace pomvale {

// The icon drawn in the program's SVG artwork; where this Qt cannot read SVG, a square cut of
// the About box's park picture stands in.
QIcon ApplicationIcon();

}  // namespace pomvale
