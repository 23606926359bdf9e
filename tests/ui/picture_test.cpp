// The picture buttons' pictures: ours in any desktop theme, sharp at 1x and 2x, and clearly
// greyed when the button is disabled.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "form_fixture.h"
#include "ui/button_pictures.h"

namespace pomvale::test {
namespace {

struct PictureCase {
  const char* button;
  const char* themeName;  // what a desktop theme calls its own picture for the same command
  std::function<QIcon()> picture;
};

const PictureCase kPictures[] = {
    {"OpenBtn", "document-open", OpenPicture},
    {"SaveBtn", "document-save", SavePicture},
    {"ExitBtn", "application-exit", ExitPicture},
    {"EditFenceBtn", "go-next", RightArrowPicture},
};

constexpr QRgb kThemeMagenta = qRgb(255, 0, 255);

// A desktop theme whose every picture is plain magenta, made current for the test.
class MagentaThemeTest : public MainFormTest {
 protected:
  void SetUp() override {
    const QDir root(themes_.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("magenta/16x16/actions")));
    QFile index(root.filePath(QStringLiteral("magenta/index.theme")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(
        "[Icon Theme]\nName=magenta\nDirectories=16x16/actions\n\n"
        "[16x16/actions]\nSize=16\nType=Fixed\n");
    index.close();
    QImage square(16, 16, QImage::Format_RGB32);
    square.fill(kThemeMagenta);
    for (const PictureCase& c : kPictures) {
      ASSERT_TRUE(square.save(
          root.filePath(QStringLiteral("magenta/16x16/actions/%1.png").arg(c.themeName))));
    }
    oldPaths_ = QIcon::themeSearchPaths();
    oldTheme_ = QIcon::themeName();
    QIcon::setThemeSearchPaths({themes_.path()});
    QIcon::setThemeName(QStringLiteral("magenta"));
    ASSERT_TRUE(QIcon::hasThemeIcon(QStringLiteral("go-next")));
    form = std::make_unique<TMainForm>(&dialogs);
  }
  void TearDown() override {
    QIcon::setThemeName(oldTheme_);
    QIcon::setThemeSearchPaths(oldPaths_);
  }

 private:
  QTemporaryDir themes_;
  QStringList oldPaths_;
  QString oldTheme_;
};

TEST_F(MagentaThemeTest, ButtonsKeepOurPicturesUnderADesktopTheme) {
  for (const PictureCase& c : kPictures) {
    auto* button = Find<QToolButton>(c.button);
    ASSERT_NE(button, nullptr);
    const QImage shown = button->icon().pixmap(16).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(shown.pixel(8, 8), kThemeMagenta) << c.button << " shows the theme's picture";
    EXPECT_TRUE(button->icon().name().isEmpty()) << c.button;
  }
}

TEST(Pictures, DisabledFormIsGreyPaleAndDiffersFromTheNormalOne) {
  for (const PictureCase& c : kPictures) {
    const QIcon icon = c.picture();
    const QImage normal = icon.pixmap(16, QIcon::Normal).toImage();
    const QImage greyed =
        icon.pixmap(16, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(greyed.size(), QSize(16, 16)) << c.button;
    EXPECT_NE(normal.convertToFormat(QImage::Format_ARGB32), greyed) << c.button;
    int visible = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const QRgb pixel = greyed.pixel(x, y);
        if (qAlpha(pixel) == 0) continue;
        ++visible;
        EXPECT_EQ(qRed(pixel), qGreen(pixel)) << c.button << " at " << x << "," << y;
        EXPECT_EQ(qGreen(pixel), qBlue(pixel)) << c.button << " at " << x << "," << y;
        EXPECT_LE(qAlpha(pixel), 128) << c.button << " is not faded";
      }
    }
    EXPECT_GT(visible, 40) << c.button << " has hardly any picture";
  }
}

// A picture for two device pixels per point is drawn at that size, not scaled up from 16.
TEST(Pictures, DrawnForOneAndTwoDevicePixelsPerPoint) {
  for (const PictureCase& c : kPictures) {
    const QIcon icon = c.picture();
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
      const QPixmap one = icon.pixmap(QSize(16, 16), 1.0, mode);
      const QPixmap two = icon.pixmap(QSize(16, 16), 2.0, mode);
      EXPECT_EQ(one.size(), QSize(16, 16)) << c.button;
      EXPECT_EQ(two.size(), QSize(32, 32)) << c.button;
      const QImage scaledUp =
          one.toImage().scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      EXPECT_NE(two.toImage().convertToFormat(scaledUp.format()), scaledUp) << c.button;
    }
  }
}

}  // namespace
}  // namespace pomvale::test
