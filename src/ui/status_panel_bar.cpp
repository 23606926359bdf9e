// The two-panel status bar and its immediate repaint of the owner-drawn panel.
#include "ui/status_panel_bar.h"

#include <qdrawutil.h>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace pomvale {

namespace {

// Gaps around the sunken panel frames, in pixels.
constexpr int kFrameTop = 2;
constexpr int kPanelGap = 2;
constexpr int kRightMargin = 1;
constexpr int kTextIndent = 3;

QRect ToQRect(const PanelRect& rect) {
  return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

StatusPanelBar::StatusPanelBar(int textPanelWidth, QWidget* parent)
    : QWidget(parent), textPanelWidth_(textPanelWidth) {}

void StatusPanelBar::SetPanelText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  // Screen readers read the panel's words, since the bar paints them itself.
  setAccessibleDescription(text);
  repaint(TextPanelFrame());
}

bool StatusPanelBar::FitsTextPanel(const QString& text) const {
  return QFontMetrics(TextFont(text)).horizontalAdvance(text) <= TextArea().width();
}

QRect StatusPanelBar::TextArea() const {
  return TextPanelFrame().adjusted(kTextIndent, 1, -kTextIndent, -1);
}

QFont StatusPanelBar::TextFont(const QString& text) const {
  QFont narrowed = font();
  const int room = TextArea().width();
  const int natural = QFontMetrics(narrowed).horizontalAdvance(text);
  if (natural <= room) return narrowed;
  // The narrowed face rounds its widths, so the first guess may still be a pixel too wide.
  for (int stretch = std::max(kNarrowestStretch, 100 * room / natural);
       stretch >= kNarrowestStretch; --stretch) {
    narrowed.setStretch(stretch);
    if (QFontMetrics(narrowed).horizontalAdvance(text) <= room) break;
  }
  return narrowed;
}

QRect StatusPanelBar::TextPanelFrame() const {
  return QRect(0, kFrameTop, textPanelWidth_, height() - kFrameTop);
}

QRect StatusPanelBar::OwnerDrawnPanelFrame() const {
  const int left = textPanelWidth_ + kPanelGap;
  return QRect(left, kFrameTop, width() - kRightMargin - left, height() - kFrameTop);
}

PanelRect StatusPanelBar::OwnerDrawnPanelRect() const {
  return PanelRect{textPanelWidth_ + 3, 3, width() - 2, height() - 1};
}

void StatusPanelBar::PaintOwnerDrawnPanel(const PanelRect& rect) {
  immediateRect_ = rect;
  repaint(ToQRect(rect));
  immediateRect_.reset();
}

void StatusPanelBar::paintEvent(QPaintEvent* event) {
  // The whole bar is painted every time: a repaint at once may also flush other parts of the
  // bar that were waiting to be painted.
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().window());
  qDrawShadePanel(&painter, TextPanelFrame(), palette(), true, 1);
  qDrawShadePanel(&painter, OwnerDrawnPanelFrame(), palette(), true, 1);

  const QRect textArea = TextArea();
  const QFont textFont = TextFont(text_);
  painter.setFont(textFont);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(textFont).elidedText(text_, Qt::ElideRight, textArea.width()));
  if (drawPanel_) drawPanel_(painter, 1, immediateRect_.value_or(OwnerDrawnPanelRect()));
}

}  // namespace pomvale
