// Renders the main window and the About box to PNG files in the build folder, to look at.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>

#include "form_fixture.h"
#include "ui/About.h"

namespace pomvale::testing {
namespace {

void Save(QWidget& widget, const char* name) {
  const QDir folder(QStringLiteral(POMVALE_SCREENSHOT_DIR));
  ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
  const QString path = folder.filePath(QString::fromLatin1(name));
  const QImage picture = widget.grab().toImage();
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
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
}

TEST(Screenshots, RendersTheAboutBox) {
  TAboutBox box;
  box.show();
  Save(box, "about_box.png");
}

}  // namespace
}  // namespace pomvale::testing
