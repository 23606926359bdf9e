// Renders the main window, its Edit menu, its park map and the About box to PNG files in the
// build folder, to look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "form_fixture.h"
#include "mapview/park_map_window.h"
#include "ui/About.h"
#include "ui/editable_combo_box.h"
#include "ui/status_panel_bar.h"

namespace pomvale::test {
namespace {

void SaveImage(const QImage& picture, const char* name) {
  const QDir folder(QStringLiteral(POMVALE_SCREENSHOT_DIR));
  ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
  const QString path = folder.filePath(QString::fromLatin1(name));
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
}

void Save(QWidget& widget, const char* name) {
  SaveImage(widget.grab().toImage(), name);
}

TEST_F(MainFormTest, RendersTheWindowBeforeAndAfterOpeningTheDemoPark) {
  form->show();
  Save(*form, "main_window_start.png");
  OpenThroughDialog(DemoParkFile());
  Save(*form, "main_window_demo_park.png");
  form->session().Progress = 0.5f;
  Save(*form, "main_window_half_progress.png");
  form->session().Progress = 0.0f;
  form->PageControl1->setCurrentWidget(form->TabSheet2);
  Save(*form, "main_window_rides.png");
  form->SetStatusText("Save current file");
  Save(*form->StatusBar, "status_bar_long_hint.png");
}

// The Edit menu is a window of its own, so it is painted into the window's picture where it
// opens, under its title in the menu bar.
TEST_F(MainFormTest, RendersTheEditMenuAfterAnUndoAndTheParkMap) {
  form->show();
  OpenThroughDialog(DemoParkFile());
  form->MakeHouse1Btn->click();
  form->EditFenceBtn->click();
  form->UndoItemClick();
  const QPoint menuAt = form->MainMenu->mapTo(
      form.get(), form->MainMenu->actionGeometry(form->EditMenu->menuAction()).bottomLeft());
  form->EditMenu->popup(form->mapToGlobal(menuAt));
  const QImage window = form->grab().toImage();
  const QImage menu = form->EditMenu->grab().toImage();
  form->EditMenu->hide();
  QImage picture(
      window.size().expandedTo(QSize(menuAt.x() + menu.width(), menuAt.y() + menu.height())),
      QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.drawImage(0, 0, window);
  painter.drawImage(menuAt, menu);
  painter.end();
  SaveImage(picture, "main_window_edit_menu.png");

  form->RideComboBox->setCurrentIndex(0);
  form->ParkMapItem->trigger();
  QApplication::processEvents();
  Save(*form->ParkMap, "main_window_park_map.png");
}

TEST(Screenshots, RendersTheAboutBox) {
  TAboutBox box;
  box.show();
  Save(box, "about_box.png");
}

}  // namespace
}  // namespace pomvale::test
