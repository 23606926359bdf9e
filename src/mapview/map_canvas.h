// MapCanvas: shows the map picture centred and unscaled, and reports the tile under the mouse.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>

#include "mapview/map_layout.h"

namespace pomvale {

class MapCanvas : public QWidget {
  Q_OBJECT

 public:
  explicit MapCanvas(QWidget* parent = nullptr);

  // Shows `picture` (128 tiles square, drawn one to one) with `note` written across it when
  // the note is not empty.
  void SetPicture(QImage picture, QString note);
  const QImage& Picture() const { return picture_; }

  // The scale at which a map fills this canvas best, and where the current picture lies.
  int BestScale() const;
  MapLayout Layout() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // The canvas changed size so that a picture at `scale` would fit it best.
  void BestScaleChanged(int scale);
  // The mouse moved onto another tile, or off the map (nothing).
  void HoveredTileChanged(std::optional<pomvale::TileCoord> tile);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void SetHovered(std::optional<TileCoord> tile);

  QImage picture_;
  QString note_;
  std::optional<TileCoord> hovered_;
};

}  // namespace pomvale
