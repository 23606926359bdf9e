// Hint texts and their routing from the mouse and the menus to the status handler.
#include "ui/hint_router.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVariant>
#include <QWidget>

namespace pomvale {

namespace {

constexpr char kHintProperty[] = "pomvaleHint";
constexpr QChar kHintSeparator = u'|';

}  // namespace

QString ShortHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(kHintSeparator);
  return bar < 0 ? hint : hint.left(bar);
}

QString LongHint(const QString& hint) {
  const qsizetype bar = hint.indexOf(kHintSeparator);
  return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetHint(QWidget& widget, const QString& hint, bool showTooltip) {
  widget.setProperty(kHintProperty, hint);
  widget.setToolTip(showTooltip ? ShortHint(hint) : QString());
}

void SetHint(QAction& action, const QString& hint) {
  action.setProperty(kHintProperty, hint);
}

QString HintOf(const QWidget& widget) {
  return widget.property(kHintProperty).toString();
}

QString HintOf(const QAction& action) {
  return action.property(kHintProperty).toString();
}

HintRouter::HintRouter(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(0);
  connect(&settle_, &QTimer::timeout, this, &HintRouter::ApplyHover);
  qApp->installEventFilter(this);
}

HintRouter::~HintRouter() {
  qApp->removeEventFilter(this);
}

void HintRouter::WatchMenuBar(QMenuBar& menuBar) {
  connect(&menuBar, &QMenuBar::hovered, this,
          [this](QAction* action) { SetHintText(LongHint(HintOf(*action))); });
}

void HintRouter::WatchMenu(QMenu& menu) {
  connect(&menu, &QMenu::hovered, this,
          [this](QAction* action) { SetHintText(LongHint(HintOf(*action))); });
  connect(&menu, &QMenu::aboutToHide, this, [this] { SetHintText(QString()); });
}

void HintRouter::HoverWidget(QWidget* widget) {
  hovered_ = widget;
  settle_.start();
}

QString HintRouter::HintFor(const QWidget* widget) {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const QString hint = HintOf(*widget);
    if (!hint.isEmpty()) return LongHint(hint);
  }
  return QString();
}

bool HintRouter::eventFilter(QObject* watched, QEvent* event) {
  // The item under the mouse counts even when it is disabled and the style will not highlight it.
  if (event->type() == QEvent::MouseMove) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      const QAction* item = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
      SetHintText(item != nullptr ? LongHint(HintOf(*item)) : QString());
    }
  }
  // While a menu is open its highlighted item alone decides the hint.
  if (watched->isWidgetType() && QApplication::activePopupWidget() == nullptr &&
      qobject_cast<QMenu*>(watched) == nullptr) {
    auto* widget = static_cast<QWidget*>(watched);
    // Leaving a control puts the mouse over its parent, unless an Enter for another control
    // follows, which then wins.
    if (event->type() == QEvent::Enter) {
      HoverWidget(widget);
    } else if (event->type() == QEvent::Leave) {
      HoverWidget(widget->isWindow() ? nullptr : widget->parentWidget());
    }
  }
  return QObject::eventFilter(watched, event);
}

void HintRouter::ApplyHover() {
  if (QApplication::activePopupWidget() != nullptr) return;
  SetHintText(HintFor(hovered_.data()));
}

void HintRouter::SetHintText(const QString& text) {
  if (text == hint_) return;
  hint_ = text;
  emit HintChanged();
}

}  // namespace pomvale
