// Our drawings for the picture buttons, each with a greyed twin for the disabled button.
#include "ui/button_pictures.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>

namespace pomvale {

namespace {

// Drawings are made on a 16 x 16 grid, with edges on half pixels so that outlines fall on
// whole pixels, and rendered for one and two device pixels per point.
using Drawing = std::function<void(QPainter&)>;
constexpr int kGrid = 16;
constexpr int kPixelRatios[] = {1, 2};

// Grey, pale and half see-through, so that a disabled button cannot pass for an enabled one
// in any theme, whatever the picture's colours.
QImage Greyed(QImage image) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = line[x];
      const int grey = 128 + qGray(pixel) / 2;
      line[x] = qRgba(grey, grey, grey, qAlpha(pixel) / 2);
    }
  }
  return image;
}

QIcon Drawn(const Drawing& draw) {
  QIcon icon;
  for (int ratio : kPixelRatios) {
    const int side = kGrid * ratio;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    draw(painter);
    painter.end();
    QPixmap normal = QPixmap::fromImage(image);
    QPixmap greyed = QPixmap::fromImage(Greyed(image));
    normal.setDevicePixelRatio(ratio);
    greyed.setDevicePixelRatio(ratio);
    icon.addPixmap(normal, QIcon::Normal);
    icon.addPixmap(normal, QIcon::Active);
    icon.addPixmap(greyed, QIcon::Disabled);
  }
  return icon;
}

QPen Outline(const QColor& colour) {
  QPen pen(colour, 1.0);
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
  return Drawn(DrawOpenFolder);
}
QIcon SavePicture() {
  return Drawn(DrawFloppyDisk);
}
QIcon ExitPicture() {
  return Drawn(DrawExitDoor);
}
QIcon RightArrowPicture() {
  return Drawn(DrawRightArrow);
}

}  // namespace pomvale
