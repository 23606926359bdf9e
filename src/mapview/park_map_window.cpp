// The park map window: renders the session's map into the canvas and keeps the hover text.
#include "mapview/park_map_window.h"

#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>
#include <cstring>

#include "edits/water_table.h"
#include "mapview/map_canvas.h"
#include "mapview/map_legend.h"
#include "mapview/tile_hover_text.h"
#include "park/rides.h"
#include "render/map_render.h"

namespace pomvale {

namespace {

// Turns the session's tile grid into a picture on the canvas and keeps the labels below it in
// step. The setters for the highlighted ride and the preview level store their option and call
// Redraw, which the preview check box and a new best scale of the canvas also trigger. Redraw
// reads the stored options, renders, and then refreshes the hover text and the preview label, so
// that all of them describe the same state of the session. Mouse moves go through ShowHoverText
// alone, which remembers the tile for the next Redraw.
constexpr QRgb kNoParkGrey = qRgb(170, 170, 170);

QImage ToImage(const MapPicture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_RGB888);
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
  // Copied row by row because QImage pads its scan lines to a multiple of four bytes while the
  // source rows are packed: at width 3 a source row has 9 bytes, an image row 12.
  for (int y = 0; y < picture.height; ++y) {
    std::memcpy(image.scanLine(y), picture.rgb.data() + y * rowBytes, rowBytes);
  }
  return image;
}

// Tiles with land that a water table at `level` would put water on.
int FloodedTiles(const TileElementGrid& grid, int level) {
  int flooded = 0;
  for (int row = 0; row < kMapRows; ++row) {
    for (int column = 0; column < kMapColumns; ++column) {
      for (const TTileElement& element : TileElementsOf(grid[row][column])) {
        if (element.Type() == etSurface && WaterTableFloods(element, level)) {
          ++flooded;
          // One flooded surface settles the tile; going on would count a tile with several of them
          // more than once.
          break;
        }
      }
    }
  }
  return flooded;
}

// Sized by the same tile counts as a real map, so scale 4 gives 512 pixels each way.
QImage EmptyMap(int scale) {
  QImage image(kMapColumns * scale, kMapRows * scale, QImage::Format_RGB888);
  image.fill(kNoParkGrey);
  return image;
}

// A free function has no tr of its own, so the text is looked up in the translation context of
// ParkMapWindow.
QString NoParkText() {
  return ParkMapWindow::tr("No park loaded");
}

QString PointAtTileText() {
  return ParkMapWindow::tr("Point at a tile to see what it holds.");
}

}  // namespace

// The session is kept by reference and the widgets by plain pointer: each widget has this window
// as its parent, and Qt deletes it along with the window.
ParkMapWindow::ParkMapWindow(const Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool), session_(session) {
  setObjectName(QStringLiteral("ParkMapWindow"));
  setWindowTitle(tr("Park Map"));

  canvas_ = new MapCanvas(this);
  canvas_->setAccessibleName(tr("Park map"));
  canvas_->setAccessibleDescription(
      tr("A picture of the park seen from above; the text below it names what the tile under "
         "the mouse holds"));
  auto* legend = new MapLegend(this);
  legend->setObjectName(QStringLiteral("MapLegend"));
  legend->setAccessibleName(tr("Legend"));
  legend->setAccessibleDescription(tr("What each colour of the map stands for"));
  hoverLabel_ = new QLabel(this);
  hoverLabel_->setObjectName(QStringLiteral("HoverLabel"));
  hoverLabel_->setAccessibleName(tr("Tile under the mouse"));
  hoverLabel_->setWordWrap(true);
  hoverLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Two lines are kept free so the map does not jump as the text grows and shrinks.
  hoverLabel_->setMinimumHeight(2 * hoverLabel_->fontMetrics().lineSpacing());
  hoverLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  previewBox_ = new QCheckBox(tr("Show &flood preview"), this);
  previewBox_->setObjectName(QStringLiteral("PreviewCheckBox"));
  // Ticked before the toggled signal is connected; otherwise this call would run Redraw while the
  // preview label it writes to does not exist yet.
  previewBox_->setChecked(true);
  previewBox_->setAccessibleDescription(
      tr("Shows, striped, the land that Water Table would flood at the chosen level"));
  previewLabel_ = new QLabel(this);
  previewLabel_->setObjectName(QStringLiteral("PreviewLabel"));
  previewLabel_->setAccessibleName(tr("Flood preview"));
  statusLine_ = new QLabel(this);
  statusLine_->setObjectName(QStringLiteral("StatusLine"));
  statusLine_->setAccessibleName(tr("Last edit"));

  previewLabel_->setWordWrap(true);
  // The two inner layouts start without a parent, and the addLayout calls below hand them to the
  // window's own layout, which then owns them.
  auto* mapAndLegend = new QHBoxLayout;
  mapAndLegend->addWidget(canvas_, 1);
  mapAndLegend->addWidget(legend, 0, Qt::AlignTop);
  auto* preview = new QHBoxLayout;
  preview->addWidget(previewBox_);
  preview->addWidget(previewLabel_, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(mapAndLegend, 1);
  column->addLayout(preview);
  column->addWidget(hoverLabel_);
  column->addWidget(statusLine_);
  // The signal carries the new state, but Redraw takes no argument, so Qt drops it and
  // ShownPreviewLevel asks the box itself. The scale sent by BestScaleChanged is dropped in the
  // same way.
  connect(previewBox_, &QCheckBox::toggled, this, &ParkMapWindow::Redraw);

  connect(canvas_, &MapCanvas::BestScaleChanged, this, &ParkMapWindow::Redraw);
  connect(canvas_, &MapCanvas::HoveredTileChanged, this, &ParkMapWindow::ShowHoverText);
  // Comes last because it uses the canvas, the check box and both labels, and because the signals
  // above report only later changes.
  Redraw();
}

void ParkMapWindow::Redraw() {
  const int scale = canvas_->BestScale();
  // The grid is dereferenced below only after this test. ShowHoverText repeats it, since the mouse
  // can lead there without a Redraw.
  if (session_.EditState == kNoFileLoaded || !session_.TileElements) {
    canvas_->SetPicture(EmptyMap(scale), NoParkText());
  } else {
    MapRenderOptions options;
    options.scale = scale;
    options.highlightRide = highlightRide_;
    options.previewWaterLevel = ShownPreviewLevel();
    canvas_->SetPicture(ToImage(RenderParkMap(*session_.TileElements, options)), QString());
  }
  // The tile under the mouse is the same, but what it holds may have changed, so its text is built
  // again.
  ShowHoverText(hoveredTile_);
  ShowPreviewLabel();
}

std::optional<int> ParkMapWindow::ShownPreviewLevel() const {
  // The level itself stays stored while the box is unticked, so ticking it again brings back the
  // same preview.
  return previewBox_->isChecked() ? previewWaterLevel_ : std::nullopt;
}

QString ParkMapWindow::PreviewLabelText() const {
  return previewLabel_->text();
}

void ParkMapWindow::SetStatusLine(const QString& text) {
  statusLine_->setText(text);
}

QString ParkMapWindow::StatusLineText() const {
  return statusLine_->text();
}

void ParkMapWindow::ShowPreviewLabel() {
  if (!previewWaterLevel_ || session_.EditState == kNoFileLoaded || !session_.TileElements) {
    previewLabel_->clear();
  } else if (!previewBox_->isChecked()) {
    previewLabel_->setText(tr("Flood preview switched off"));
  } else {
    // Counted from the grid and not from the picture, so the number does not depend on the scale
    // or the highlighted ride.
    const int flooded = FloodedTiles(*session_.TileElements, *previewWaterLevel_);
    previewLabel_->setText(
        flooded == 1
            ? tr("Preview: water level %1 floods 1 tile").arg(*previewWaterLevel_)
            : tr("Preview: water level %1 floods %2 tiles").arg(*previewWaterLevel_).arg(flooded));
  }
}

void ParkMapWindow::SetHighlightRide(std::optional<std::uint8_t> slot) {
  highlightRide_ = slot;
  Redraw();
}

void ParkMapWindow::SetPreviewWaterLevel(std::optional<int> level) {
  // Held as the water table edit holds it.
  if (level) level = HeldWaterLevel(*level);
  // PreviewWaterLevel, the picture and the label therefore all use the held level, which can
  // differ from the one passed in.
  previewWaterLevel_ = level;
  Redraw();
}

const QImage& ParkMapWindow::MapImage() const {
  return canvas_->Picture();
}

int ParkMapWindow::MapScale() const {
  return canvas_->Layout().scale;
}

QString ParkMapWindow::HoverLabelText() const {
  return hoverLabel_->text();
}

QString ParkMapWindow::RideName(std::uint8_t slot) const {
  // Searched by slot because a position in the list is not a slot number: FillRideList leaves out
  // empty slots, so with slots 0 and 2 in use the second entry has slot 2.
  for (const RideListEntry& entry : session_.RideList) {
    if (entry.slot == slot) return QString::fromStdString(Windows1252ToUtf8(entry.name));
  }
  return QString();
}

void ParkMapWindow::ShowHoverText(std::optional<TileCoord> tile) {
  hoveredTile_ = tile;
  // Stays empty unless there is a tile to describe. The label then shows a note, while the tooltip
  // is cleared instead of repeating that note.
  QString text;
  if (session_.EditState == kNoFileLoaded || !session_.TileElements) {
    hoverLabel_->setText(NoParkText());
  } else if (!tile) {
    hoverLabel_->setText(PointAtTileText());
  } else {
    // The grid is indexed by row first, although TileCoord lists the column first. The tile must
    // lie inside the map, as the indexes are used unchecked.
    text = HoverTexts::Text((*session_.TileElements)[tile->row][tile->column], *tile,
                            [this](std::uint8_t slot) { return RideName(slot); });
    hoverLabel_->setText(text);
  }
  canvas_->setToolTip(text);
  // A tooltip already showing follows the mouse from tile to tile, and goes off the map.
  if (QToolTip::isVisible()) {
    if (text.isEmpty()) {
      QToolTip::hideText();
    } else {
      QToolTip::showText(QCursor::pos(), text, canvas_);
    }
  }
}

}  // namespace pomvale
