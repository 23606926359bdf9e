// ParkMapWindow: the "Park Map" tool window, a live picture of the session's park map.
#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "mapview/map_layout.h"
#include "workflow/session.h"

class QCheckBox;
class QLabel;

namespace pomvale {

class MapCanvas;

// Reads the session it is given and never changes it. The picture is redrawn only when asked
// (Redraw) or when one of the options below changes, so call Redraw after every open and edit.
class ParkMapWindow : public QWidget {
  Q_OBJECT

 public:
  // A top-level tool window (over `parent` when one is given), drawn at once from `session`,
  // which must outlive the window.
  explicit ParkMapWindow(const Session& session, QWidget* parent = nullptr);

  // Renders the map again from the session's grid; a grey map and "No park loaded" while no
  // file is loaded. The hover text of the tile under the mouse is refreshed too.
  void Redraw();

  // Marks the pieces of the ride in `slot` and dims all other rides; with nothing, all rides
  // look alike. Redraws.
  void SetHighlightRide(std::optional<std::uint8_t> slot);
  std::optional<std::uint8_t> HighlightRide() const { return highlightRide_; }

  // Shows the tiles that a water table at `level` would flood, striped, in place of the
  // current water, until cleared with nothing, and says so under the map so that it cannot be
  // taken for applied water. Levels are taken into 0 to 31 as the water table edit takes them.
  // The player can switch the preview off and on again. Redraws.
  void SetPreviewWaterLevel(std::optional<int> level);
  std::optional<int> PreviewWaterLevel() const { return previewWaterLevel_; }
  // The level whose flood the picture shows: the preview's, unless it is switched off.
  std::optional<int> ShownPreviewLevel() const;
  QString PreviewLabelText() const;

  // The line under the map that says what the last edit did.
  void SetStatusLine(const QString& text);
  QString StatusLineText() const;

  // The picture as last drawn (pixels per tile side: MapScale()), one to one as on screen.
  const QImage& MapImage() const;
  int MapScale() const;

  // The text under the map: what the tile under the mouse holds, or a note.
  QString HoverLabelText() const;

 private:
  void ShowHoverText(std::optional<TileCoord> tile);
  void ShowPreviewLabel();
  // The ride list's name for the ride in `slot`; empty for a slot it does not list.
  QString RideName(std::uint8_t slot) const;

  const Session& session_;
  MapCanvas* canvas_ = nullptr;
  QLabel* hoverLabel_ = nullptr;
  QCheckBox* previewBox_ = nullptr;
  QLabel* previewLabel_ = nullptr;
  QLabel* statusLine_ = nullptr;
  std::optional<std::uint8_t> highlightRide_;
  std::optional<int> previewWaterLevel_;
  std::optional<TileCoord> hoveredTile_;
};

}  // namespace pomvale
