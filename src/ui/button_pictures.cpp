// Theme lookup and the drawn stand-ins for the picture buttons.
#include "ui/button_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

namespace pomvale {

namespace {

// Drawings are made on a 16 x 16 grid and rendered at a few sizes.
using Drawing = std::function<void(QPainter&)>;
constexpr int kGrid = 16;
constexpr int kSizes[] = {16, 24, 32};

QIcon Drawn(const Drawing& draw) {
  QIcon icon;
  for (int size : kSizes) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(static_cast<qreal>(size) / kGrid, static_cast<qreal>(size) / kGrid);
    draw(painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

QIcon Themed(const char* name, const Drawing& draw) {
  return QIcon::fromTheme(QString::fromLatin1(name), Drawn(draw));
}

QPen Outline(const QColor& colour) {
  QPen pen(colour, 0.8);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

void DrawOpenFolder(QPainter& p) {
  const QColor edge(120, 80, 0);
  p.setPen(Outline(edge));
  p.setBrush(QColor(214, 166, 30));
  p.drawPolygon(
      QPolygonF({{1.5, 3.5}, {5.5, 3.5}, {6.5, 4.5}, {12.5, 4.5}, {12.5, 13.5}, {1.5, 13.5}}));
  p.setBrush(QColor(255, 214, 64));
  p.drawPolygon(QPolygonF({{3.5, 7.5}, {15.0, 7.5}, {12.5, 13.5}, {1.5, 13.5}}));
}

void DrawFloppyDisk(QPainter& p) {
  p.setPen(Outline(QColor(10, 20, 60)));
  p.setBrush(QColor(40, 60, 150));
  p.drawPolygon(QPolygonF({{1.5, 1.5}, {13.0, 1.5}, {14.5, 3.0}, {14.5, 14.5}, {1.5, 14.5}}));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(200, 205, 215));
  p.drawRect(QRectF(4.0, 1.5, 7.5, 4.5));
  p.setBrush(QColor(40, 60, 150));
  p.drawRect(QRectF(8.5, 2.3, 1.8, 3.0));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(3.5, 8.5, 9.0, 5.5));
  p.setPen(Outline(QColor(150, 150, 170)));
  p.drawLine(QPointF(4.5, 10.5), QPointF(11.5, 10.5));
  p.drawLine(QPointF(4.5, 12.3), QPointF(11.5, 12.3));
}

void DrawExitDoor(QPainter& p) {
  // The sign.
  p.setPen(Outline(QColor(0, 70, 20)));
  p.setBrush(QColor(0, 150, 60));
  p.drawRect(QRectF(3.5, 0.5, 9.0, 3.5));
  p.setPen(QPen(Qt::white, 0.9));
  p.drawLine(QPointF(5.0, 2.25), QPointF(11.0, 2.25));
  // The doorway, dark inside, and the door swung open towards the viewer.
  p.setPen(Outline(QColor(70, 40, 10)));
  p.setBrush(QColor(30, 30, 30));
  p.drawRect(QRectF(4.5, 5.5, 7.0, 10.0));
  p.setBrush(QColor(180, 120, 60));
  p.drawPolygon(QPolygonF({{11.5, 5.5}, {15.0, 4.0}, {15.0, 15.5}, {11.5, 15.5}}));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 220, 80));
  p.drawEllipse(QPointF(13.8, 10.5), 0.6, 0.6);
}

void DrawRightArrow(QPainter& p) {
  p.setPen(Outline(QColor(110, 0, 0)));
  p.setBrush(QColor(220, 20, 20));
  p.drawPolygon(QPolygonF(
      {{1.5, 5.5}, {8.5, 5.5}, {8.5, 2.0}, {14.5, 8.0}, {8.5, 14.0}, {8.5, 10.5}, {1.5, 10.5}}));
}

}  // namespace

QIcon OpenPicture() {
  return Themed("document-open", DrawOpenFolder);
}
QIcon SavePicture() {
  return Themed("document-save", DrawFloppyDisk);
}
QIcon ExitPicture() {
  return Themed("application-exit", DrawExitDoor);
}
QIcon RightArrowPicture() {
  return Themed("go-next", DrawRightArrow);
}

}  // namespace pomvale
