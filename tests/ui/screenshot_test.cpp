// Renders the main window, its Edit menu, its park map and the About box to PNG files in the
// build folder, to look at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTranslator>

#include "form_fixture.h"
#include "mapview/park_map_window.h"
#include "ui/About.h"
#include "ui/editable_combo_box.h"
#include "ui/spin_edit.h"
#include "ui/status_panel_bar.h"
#include "ui/translations.h"
#include "workflow/workflow.h"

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

// The window as a German desktop shows it.
TEST_F(MainFormTest, RendersTheWindowTheMapAndTheAboutBoxInGerman) {
  QTranslator german;
  ASSERT_TRUE(german.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("pomvale"),
                          QStringLiteral("_"), TranslationsFolder()));
  QCoreApplication::installTranslator(&german);
  {
    ScriptedDialogs scripted;
    TMainForm window(&scripted);
    window.show();
    scripted.AnswerFileDialog(DemoParkFile());
    window.OpenItemClick();
    window.MakeRoadsBtn->click();
    window.SetStatusText("Save current file");
    window.SetStatusText(kModifyingStatus);
    Save(window, "main_window_german.png");
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    Save(window, "main_window_german_rides.png");
    window.RideComboBox->setCurrentIndex(0);
    window.ParkMapItem->trigger();
    window.WaterHeightSpinEdit->setValue(7);
    QApplication::processEvents();
    Save(*window.ParkMap, "park_map_german.png");
    TAboutBox box;
    box.show();
    Save(box, "about_box_german.png");
  }
  QCoreApplication::removeTranslator(&german);
}

TEST(Screenshots, RendersTheAboutBox) {
  TAboutBox box;
  box.show();
  Save(box, "about_box.png");
}

}  // namespace
}  // namespace pomvale::test
