// The rods the widgets paint: at 1x every pixel is tRod's drawing at the picture's size, the rest
// of the widget its background; where the device's pixels are finer (ratio 2) the drawing is
// replayed at that scale, so edge lines are 4 device pixels thick and curves are not blocks.

#include "WidgetFixture.h"

#include "support/PictureCompare.h"
#include "support/Png.h"
#include "support/RodPicture.h"

#include <QApplication>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

void ExpectRodPixels(RodView& view, const std::string& name) {
  const QImage shown = Shown(view);
  const QRect place = view.pictureRect();
  ASSERT_FALSE(place.isEmpty()) << name;
  const TBitmap seen = FromQImage(shown.copy(place));
  const TBitmap expected = RodAsDrawnBy(view);
  ASSERT_EQ(seen.Width(), expected.Width()) << name;
  ASSERT_EQ(seen.Height(), expected.Height()) << name;
  const int64_t differing = DifferingPixels(seen, expected);
  if (differing != 0) {
    SaveTestPicture(seen, name + "-seen");
    SaveTestPicture(expected, name + "-expected");
  }
  EXPECT_EQ(differing, 0) << name;
  // Above and below the picture: the background only.
  int64_t stray = 0;
  for (int y = 0; y < shown.height(); ++y)
    if (y < place.top() || y > place.bottom())
      for (int x = 0; x < shown.width(); ++x)
        stray += shown.pixel(x, y) != view.backColor().rgb();
  EXPECT_EQ(stray, 0) << name;
}

TEST(RodPixels, AtOneToOneEveryPixelIsTRodsDrawing) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* rod = new RodView;
  auto* pattern = new PatternView;
  column->addWidget(rod);
  column->addWidget(pattern);
  column->addStretch();
  rod->setRodColor(Qt::red);
  rod->setBackColor(Qt::white);
  rod->setViewFromLeft(false);
  ASSERT_TRUE(pattern->showPattern({2, 7, 9, 15, 20}, "Pattern 1", "Cut 12 of these"));
  window.show();
  for (const QSize& size : {QSize(700, 500), QSize(420, 400), QSize(230, 200), QSize(1300, 600)}) {
    for (const QList<int>& lengths : Layouts()) {
      ASSERT_TRUE(rod->setLengths(lengths));
      window.resize(size);
      QApplication::processEvents();
      const std::string name = "widget-" + std::to_string(size.width()) + "-" +
                               std::to_string(lengths.size()) + "-pieces";
      ExpectRodPixels(*rod, name + "-rod");
      ExpectRodPixels(*pattern->rod(), name + "-pattern");
    }
  }
  // A box too low for the natural thickness: thinner, the same drawing.
  rod->setFixedHeight(36);
  QApplication::processEvents();
  ExpectRodPixels(*rod, "widget-low");
}

// Black ink, as opposed to the rod's red and the white background.
double Ink(QRgb pixel) {
  return (255 - std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)})) / 255.0;
}

// The view painted by its own paint event on a device of `ratio` times its pixels.
struct AtARatio : ::testing::TestWithParam<double> {
  AtARatio() {
    view.setRodColor(Qt::red);
    view.setBackColor(Qt::white);
    view.setLineColor(Qt::black);
    EXPECT_TRUE(view.setLengths({3, 5, 8, 12, 19}));
    view.resize(481, view.heightForWidth(481));
    image = QImage(std::ceil(view.width() * ratio), std::ceil(view.height() * ratio),
                   QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    view.render(&image);
    top = view.pictureRect().top();
  }
  QRgb Device(int x, int y) const { return image.pixel(x, y); }

  const double ratio = GetParam();
  RodView view;
  QImage image;
  int top = 0;
};

TEST_P(AtARatio, EdgeLinesAreTwiceTheRatioThick) {
  const tRod& rod = *view.rod();
  const int halfWidth = rod.RodDiameter / 5;
  int columns = 0;
  for (int edge : {rod.RodTop, rod.RodBottom}) {
    int left = rod.RodLeft;
    for (int cut : rod.CutX) {
      for (int x = std::ceil((left + halfWidth + 3) * ratio);
           x < std::floor((cut - halfWidth - 2) * ratio); ++x) {
        double ink = 0;
        for (int y = std::floor((top + edge - 2) * ratio); y < std::ceil((top + edge + 4) * ratio);
             ++y)
          ink += Ink(Device(x, y));
        EXPECT_NEAR(ink, 2 * ratio, 0.25)
            << "edge " << edge << ", device column " << x << "; see "
            << SaveTestImage(image, "widget-ratio-" + std::to_string(ratio));
        if (std::abs(ink - 2 * ratio) > 0.25) return;
        ++columns;
      }
      left = cut;
    }
  }
  EXPECT_GT(columns, 400 * ratio / 2);
}

INSTANTIATE_TEST_SUITE_P(ScreenScales, AtARatio, ::testing::Values(1.25, 1.5, 2.0));

using AtRatioTwo = AtARatio;

TEST_P(AtRatioTwo, CurvesAreNotBlocksOfDevicePixels) {
  const tRod& rod = *view.rod();
  const int halfWidth = rod.RodDiameter / 5;
  int inked = 0, mixed = 0;
  for (int y = (top + rod.RodTop) * 2; y < (top + rod.RodBottom + 2) * 2; y += 2)
    for (int x = (rod.RodLeft - halfWidth) * 2; x < (rod.RodLeft + halfWidth + 2) * 2; x += 2) {
      const QRgb block[4] = {Device(x, y), Device(x + 1, y), Device(x, y + 1),
                             Device(x + 1, y + 1)};
      if (std::none_of(block, block + 4, [](QRgb p) { return Ink(p) > 0.5; })) continue;
      ++inked;
      if (std::any_of(block, block + 4, [&](QRgb p) { return p != block[0]; })) ++mixed;
    }
  ASSERT_GT(inked, 20);
  EXPECT_GT(mixed * 4, inked) << mixed << " of " << inked << " blocks; see "
                              << SaveTestImage(image, "widget-curves-ratio-2");
}

INSTANTIATE_TEST_SUITE_P(ScreenScaleTwo, AtRatioTwo, ::testing::Values(2.0));

} // namespace
