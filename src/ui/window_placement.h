// Placing windows on the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace pomvale {

// Moves the top-level `window` so that it stands in the middle of its screen's free area.
void CentreOnScreen(QWidget& window);

// Where a window goes beside another, all in frame rectangles.
struct BesidePlacement {
  QRect window;
  // The other window's new top-left corner: moved only when neither side had room enough.
  QPoint anchorTopLeft;
};

// A window of `wanted` size (never smaller than `minimum` where the free area allows) beside
// `anchor`, inside `free`: on the side with room for it, the right one first; made narrower to
// fit the roomier side; and where even `minimum` fits on neither side, the anchor is moved
// towards one edge to make room. Only when both cannot stand side by side at all do they overlap.
BesidePlacement PlaceBeside(QSize wanted, QSize minimum, const QRect& anchor, const QRect& free);

// Places the top-level `window` beside `anchor` on the anchor's screen, at `window`'s size hint
// as far as there is room, moving `anchor` aside if that is needed.
void ShowBeside(QWidget& window, QWidget& anchor);

// Whether the frame of top-level `window` lies wholly inside its screen's free area.
bool IsInsideScreen(const QWidget& window);

}  // namespace pomvale
