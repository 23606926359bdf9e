// The progress bar: where blue ends, and the painted panel.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QWindow>
#include <bit>
#include <limits>
#include <vector>

#include "form_fixture.h"
#include "ui/progress_split.h"
#include "ui/status_panel_bar.h"

namespace pomvale::test {
namespace {

struct SplitCase {
  int left;
  int right;
  float progress;
  int split;
};

class ProgressSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(ProgressSplitTest, EndsTheBlueAtTheRoundedFraction) {
  const SplitCase& c = GetParam();
  EXPECT_EQ(ProgressSplit(c.left, c.right, c.progress), c.split);
}

INSTANTIATE_TEST_SUITE_P(
    Fractions, ProgressSplitTest,
    ::testing::Values(
        // 251 wide: 125.5 goes to the even 126, 62.75 to 63.
        SplitCase{83, 334, 0.5f, 209}, SplitCase{83, 334, 0.25f, 146}, SplitCase{83, 334, 0.0f, 83},
        SplitCase{83, 334, 1.0f, 334},
        // Ties go to the even neighbour, both ways.
        SplitCase{0, 5, 0.5f, 2}, SplitCase{0, 7, 0.5f, 4},
        // In single precision 251 times this fraction is exactly the tie 2.5, which goes to 2;
        // in double precision it would be a little above the tie and give 3.
        SplitCase{83, 334, std::bit_cast<float>(0x3c232ff0u), 85},
        // Fractions outside 0..1 stay inside the panel.
        SplitCase{83, 334, -0.5f, 83}, SplitCase{83, 334, 1.5f, 334},
        SplitCase{83, 334, std::numeric_limits<float>::quiet_NaN(), 83},
        SplitCase{83, 334, std::numeric_limits<float>::infinity(), 334}));

struct PaintCase {
  float progress;
  int lastBlue;  // -1: no blue at all
};

class ProgressPanelTest : public MainFormTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(ProgressPanelTest, PaintsBlueThenButtonFace) {
  form->session().Progress = GetParam().progress;
  const QImage bar = form->StatusBar->grab().toImage();
  const QColor blue(0, 0, 255);
  const QColor face = form->StatusBar->palette().color(QPalette::Button);
  const PanelRect rect = form->StatusBar->OwnerDrawnPanelRect();
  ASSERT_EQ(rect, (PanelRect{83, 3, 334, 18}));
  for (int y : {rect.top, rect.bottom - 1}) {
    for (int x = rect.left; x < rect.right; ++x) {
      const QColor expected = x <= GetParam().lastBlue ? blue : face;
      ASSERT_EQ(bar.pixelColor(x, y), expected) << "x " << x << " y " << y;
    }
    // The frame around the panel is not painted over.
    EXPECT_NE(bar.pixelColor(rect.left - 1, y), blue);
  }
}

INSTANTIATE_TEST_SUITE_P(Fractions, ProgressPanelTest,
                         ::testing::Values(PaintCase{0.0f, -1}, PaintCase{0.5f, 208},
                                           PaintCase{0.25f, 145}, PaintCase{1.0f, 333}));

// The codec handles no events while it runs, so the panel must be painted inside the call.
TEST(StatusPanelBar, PaintsTheOwnerDrawnPanelAtOnce) {
  StatusPanelBar bar(80);
  bar.resize(336, 19);
  std::vector<PanelRect> painted;
  bar.SetOnDrawPanel([&](QPainter&, int panel, const PanelRect& rect) {
    EXPECT_EQ(panel, 1);
    painted.push_back(rect);
  });
  bar.show();
  QCoreApplication::processEvents();  // the first paint, once the bar is on the screen
  ASSERT_TRUE(bar.windowHandle() != nullptr && bar.windowHandle()->isExposed());
  painted.clear();
  const PanelRect rect{83, 3, 334, 18};
  bar.PaintOwnerDrawnPanel(rect);
  EXPECT_EQ(painted, std::vector<PanelRect>{rect});
}

}  // namespace
}  // namespace pomvale::test
