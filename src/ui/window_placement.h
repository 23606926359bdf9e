// Placing windows on the screen.
#pragma once

class QWidget;

namespace pomvale {

// Moves the top-level `window` so that it stands in the middle of its screen's free area.
void CentreOnScreen(QWidget& window);

}  // namespace pomvale
