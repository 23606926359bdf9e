// Renders the park map window on the demo park to PNG files in the build folder, to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>

#include "loaded_session.h"
#include "mapview/map_canvas.h"
#include "mapview/park_map_window.h"
#include "support/demo_park.h"

namespace pomvale::test {
namespace {

// Takes one window through four states (no park, a park with the mouse over the map, one ride
// highlighted, a flood preview) and writes each as a PNG. No picture is compared with another; the
// test fails only when the canvas is missing or a picture cannot be made or written. An ASSERT in
// Save leaves Save alone, so the later pictures are still tried.
void Save(QWidget& widget, const char* name) {
  const QDir folder(QStringLiteral(POMVALE_SCREENSHOT_DIR));
  ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
  const QString path = folder.filePath(QString::fromLatin1(name));
  const QImage picture = widget.grab().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
}

TEST(MapScreenshots, RendersTheParkMapWindowOnTheDemoPark) {
  Session session;
  ParkMapWindow window(session);
  window.resize(window.sizeHint());
  window.show();
  QApplication::processEvents();
  Save(window, "park_map_empty.png");

  LoadImage(session, DemoParkImage());
  // The session was filled behind the window's back, so without this the next picture would still
  // show the empty map.
  window.Redraw();
  auto* canvas = window.findChild<MapCanvas*>(QStringLiteral("MapCanvas"));
  ASSERT_NE(canvas, nullptr);
  const QPoint at = canvas->rect().center();
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(canvas->mapToGlobal(at)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
  Save(window, "park_map.png");

  window.SetHighlightRide(kDemoCoasterSlot);
  Save(window, "park_map_highlight.png");
  // Cleared first, so that the last picture shows the preview without a highlight.
  window.SetHighlightRide(std::nullopt);
  window.SetPreviewWaterLevel(6);
  Save(window, "park_map_preview.png");
}

}  // namespace
}  // namespace pomvale::test
