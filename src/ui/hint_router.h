// Hints of controls and menu items: a tooltip part and a status part, routed to one handler.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace pomvale {

// A hint is "short|long": the part before the first bar is the tooltip, the part after it the
// status text. A hint without a bar is both.
QString ShortHint(const QString& hint);
QString LongHint(const QString& hint);

// Gives `widget` a hint. Only when `showTooltip` is set does its short part become a tooltip.
void SetHint(QWidget& widget, const QString& hint, bool showTooltip);
// Gives a menu item a hint; menu items show no tooltip.
void SetHint(QAction& action, const QString& hint);
QString HintOf(const QWidget& widget);
QString HintOf(const QAction& action);

// The application's current hint text: the status part of the hint of the control under the
// mouse pointer (or of the nearest enclosing control that has one), or of the highlighted menu
// item while a menu is open. HintChanged fires only when the text differs from the one before.
class HintRouter : public QObject {
  Q_OBJECT

 public:
  // Watches the mouse over every widget of the application from now on.
  explicit HintRouter(QObject* parent = nullptr);
  ~HintRouter() override;

  QString Hint() const { return hint_; }

  // Highlighting an item of `menuBar` or of `menu` sets the hint; closing the menu empties it.
  void WatchMenuBar(QMenuBar& menuBar);
  void WatchMenu(QMenu& menu);

  // `widget` is now under the mouse pointer (null: none of ours). The hint follows once the
  // events that are already waiting have been handled, so a move across several controls
  // settles on the last one.
  void HoverWidget(QWidget* widget);

  // The hint for the control `widget`: its own, else its nearest enclosing control's, else empty.
  static QString HintFor(const QWidget* widget);

 signals:
  void HintChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ApplyHover();
  void SetHintText(const QString& text);

  QString hint_;
  QPointer<QWidget> hovered_;
  QTimer settle_;
};

}  // namespace pomvale
