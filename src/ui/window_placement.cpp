// Centring a window on its screen and placing one beside another.
#include "ui/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace pomvale {

namespace {

// The offset of `start` that keeps `length` inside `low` to `high` (inclusive) where it fits,
// and at `low` where it does not.
int KeptInside(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length + 1));
}

// What a window's frame adds to its inside.
QSize FrameExtra(const QWidget& window) {
  return window.frameGeometry().size() - window.geometry().size();
}

}  // namespace

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

BesidePlacement PlaceBeside(QSize wanted, QSize minimum, const QRect& anchor, const QRect& free) {
  const QSize least = minimum.boundedTo(free.size());
  const int height = std::max(least.height(), std::min(wanted.height(), free.height()));
  int width = std::max(least.width(), std::min(wanted.width(), free.width()));
  QRect moved = anchor;
  const int roomRight = free.right() - anchor.right();
  const int roomLeft = anchor.left() - free.left();
  const bool right = roomRight >= width || roomRight >= roomLeft;
  const int room = right ? roomRight : roomLeft;
  if (room < width) {
    if (room >= least.width()) {
      width = room;
    } else if (anchor.width() + least.width() <= free.width()) {
      // Neither side has room even for the smallest window: the anchor goes to the far edge.
      width = std::min(width, free.width() - anchor.width());
      moved.moveLeft(right ? free.left() : free.right() - anchor.width() + 1);
    } else {
      // They cannot stand side by side: the smallest window covers the least of the anchor.
      width = least.width();
    }
  }
  QRect placed(0, 0, width, height);
  placed.moveLeft(right ? moved.right() + 1 : moved.left() - width);
  placed.moveTopLeft(QPoint(KeptInside(placed.left(), width, free.left(), free.right()),
                            KeptInside(moved.top(), height, free.top(), free.bottom())));
  return BesidePlacement{placed, moved.topLeft()};
}

void ShowBeside(QWidget& window, QWidget& anchor) {
  const QScreen* screen = anchor.screen();
  if (screen == nullptr) return;
  // A window not yet shown has no frame; the anchor's is the best guess of what it will be.
  const QSize extra = FrameExtra(anchor);
  const BesidePlacement placement =
      PlaceBeside(window.sizeHint() + extra, window.minimumSizeHint() + extra,
                  anchor.frameGeometry(), screen->availableGeometry());
  anchor.move(placement.anchorTopLeft);
  window.resize(placement.window.size() - extra);
  window.move(placement.window.topLeft());
}

bool IsInsideScreen(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr && screen->availableGeometry().contains(window.frameGeometry());
}

}  // namespace pomvale
