// Centring a window on its screen, sizing it to fit, and placing one beside another.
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

}  // namespace

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

void SizeToHint(QWidget& window) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return;
  window.resize(window.sizeHint().boundedTo(screen->availableGeometry().size()));
}

void PlaceBeside(QWidget& window, const QWidget& anchor) {
  const QScreen* screen = anchor.screen();
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  const QRect next = anchor.frameGeometry();
  QRect frame = window.frameGeometry();
  frame.moveTopLeft(QPoint(next.right() + 1, next.top()));
  if (frame.right() > free.right()) frame.moveRight(next.left() - 1);
  frame.moveTopLeft(QPoint(KeptInside(frame.left(), frame.width(), free.left(), free.right()),
                           KeptInside(frame.top(), frame.height(), free.top(), free.bottom())));
  window.move(frame.topLeft());
}

}  // namespace pomvale
