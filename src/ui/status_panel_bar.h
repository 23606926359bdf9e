// StatusPanelBar: a status bar of one text panel and one owner-drawn panel that code can
// repaint at once, from inside a long computation that handles no events.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QPainter;

namespace pomvale {

// A rectangle by its edges; the right and bottom edges are not part of it.
struct PanelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const PanelRect&, const PanelRect&) = default;
};

class StatusPanelBar : public QWidget {
  Q_OBJECT

 public:
  // Paints panel `panel` into `rect` with `canvas`, the bar's own painter.
  using DrawPanel = std::function<void(QPainter& canvas, int panel, const PanelRect& rect)>;

  explicit StatusPanelBar(int textPanelWidth, QWidget* parent = nullptr);

  // Panel 0's text; it is repainted at once. A text wider than the panel is drawn narrower,
  // down to kNarrowestStretch of the bar's font width; only what is wider still is cut short.
  void SetPanelText(const QString& text);
  // Whether `text` shows whole in panel 0.
  bool FitsTextPanel(const QString& text) const;
  static constexpr int kNarrowestStretch = 70;
  QString PanelText() const { return text_; }
  int TextPanelWidth() const { return textPanelWidth_; }

  void SetOnDrawPanel(DrawPanel drawPanel) { drawPanel_ = std::move(drawPanel); }

  // The owner-drawn panel's inside, as the bar passes it when it repaints itself.
  PanelRect OwnerDrawnPanelRect() const;
  // Has DrawPanel paint `rect` now, synchronously; nothing else is repainted and no events
  // are handled.
  void PaintOwnerDrawnPanel(const PanelRect& rect);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect TextPanelFrame() const;
  QRect TextArea() const;
  // The bar's font, narrowed just enough for `text` to fit panel 0 where that is possible.
  QFont TextFont(const QString& text) const;
  QRect OwnerDrawnPanelFrame() const;

  int textPanelWidth_;
  QString text_;
  DrawPanel drawPanel_;
  // Set only while PaintOwnerDrawnPanel's repaint runs.
  std::optional<PanelRect> immediateRect_;
};

}  // namespace pomvale
