// Placing windows on the screen.
#pragma once

class QWidget;

namespace pomvale {

// Moves the top-level `window` so that it stands in the middle of its screen's free area.
void CentreOnScreen(QWidget& window);

// Gives the top-level `window` the size it asks for, as far as the screen's free area allows.
void SizeToHint(QWidget& window);

// Moves the top-level `window` next to `anchor`'s frame, on its right when there is room, else
// on its left, and kept inside the screen's free area as far as it fits.
void PlaceBeside(QWidget& window, const QWidget& anchor);

}  // namespace pomvale
