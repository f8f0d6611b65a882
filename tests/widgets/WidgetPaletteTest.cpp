// The widgets' colours and face: the palette's unless set, followed when it changes, and in a
// dark palette every text and line readable against what it is drawn on (WCAG: 4.5:1).

#include "WidgetFixture.h"

#include "support/PictureCompare.h"
#include "support/Png.h"
#include "support/RodPicture.h"

#include <RodDisplay/platform/graphics/Canvas.h>

#include <QApplication>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The colour of the pixels in the box that contrasts most with `background`.
QColor StrongestIn(const QImage& image, const QRect& box, const QColor& background) {
  QColor strongest = background;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (ContrastRatio(pixel, background) > ContrastRatio(strongest, background))
        strongest = pixel;
    }
  return strongest;
}

TEST(DarkPalette, CaptionsLabelsAndOutlinesStandOutFromWhatTheyAreOn) {
  PatternView pattern;
  pattern.setPalette(DarkPalette());
  ASSERT_TRUE(pattern.showPattern({2, 7, 9, 15, 20}, "Pattern 1", "Cut 12 of these"));
  pattern.resize(600, pattern.heightForWidth(600));
  pattern.show();
  QApplication::processEvents();
  const QImage image = Shown(pattern);
  SaveTestImage(image, "pattern-dark");
  const QColor panel = image.pixelColor(pattern.width() / 2, 3);
  EXPECT_EQ(panel, DarkPalette().color(QPalette::Window));

  EXPECT_GE(ContrastRatio(StrongestIn(image, pattern.patternTextRect(), panel), panel), 4.5);
  EXPECT_GE(ContrastRatio(StrongestIn(image, pattern.numberTextRect(), panel), panel), 4.5);

  const RodView& view = *pattern.rod();
  const tRod& rod = *view.rod();
  const QPoint origin = view.geometry().topLeft() + view.pictureRect().topLeft();
  // The labels' band, above the body.
  const QRect band(origin.x() + rod.RodLeft, origin.y() + 5,
                   rod.CutX[rod.CutX.High()] - rod.RodLeft, rod.RodTop - 7);
  EXPECT_GE(ContrastRatio(StrongestIn(image, band, panel), panel), 4.5);
  // The upper edge line, over the middle of the longest piece, against the panel above it and
  // the body below it.
  const int x = origin.x() + (rod.CutX[3] + rod.CutX[4]) / 2;
  const QColor line = image.pixelColor(x, origin.y() + rod.RodTop);
  const QColor body = image.pixelColor(x, origin.y() + (rod.RodTop + rod.RodBottom) / 2);
  EXPECT_GE(ContrastRatio(line, panel), 4.5);
  EXPECT_GE(ContrastRatio(line, body), 4.5);
  // And a cut line, within the body.
  const int cutRow = origin.y() + (rod.RodTop + rod.RodBottom) / 2;
  const QColor cut = StrongestIn(
      image, QRect(origin.x() + rod.CutX[1] - 1, cutRow, rod.RodDiameter / 5 + 3, 1), body);
  EXPECT_GE(ContrastRatio(cut, body), 4.5);
}

TEST(Palette, ThePaletteIsFollowedAndSetColoursOverrideIt) {
  RodView view;
  ASSERT_TRUE(view.setLengths({3, 5, 8}));
  view.resize(400, view.heightForWidth(400));
  view.show();
  QApplication::processEvents();
  EXPECT_EQ(view.backColor(), view.palette().color(QPalette::Window));
  EXPECT_EQ(view.rodColor(), QColor(0xC0, 0xC0, 0xC0));

  view.setPalette(DarkPalette());
  QApplication::processEvents();
  EXPECT_EQ(view.backColor(), DarkPalette().color(QPalette::Window));
  EXPECT_EQ(view.textColor(), DarkPalette().color(QPalette::WindowText));
  EXPECT_EQ(view.rod()->BackColor, FromQColor(DarkPalette().color(QPalette::Window)));
  EXPECT_EQ(Shown(view).pixelColor(1, 1), DarkPalette().color(QPalette::Window));

  ASSERT_TRUE(view.setBackColor(QColor(0x7F, 0xD7, 0xFF)));
  view.setPalette(QPalette());
  QApplication::processEvents();
  // A colour written as 0xRRGGBB is that colour.
  EXPECT_EQ(Shown(view).pixelColor(1, 1), QColor(0x7F, 0xD7, 0xFF));
  EXPECT_EQ(view.textColor(), QPalette().color(QPalette::WindowText));
  view.resetBackColor();
  QApplication::processEvents();
  EXPECT_EQ(Shown(view).pixelColor(1, 1), QPalette().color(QPalette::Window));
}

TEST(Font, TheRodsLabelsAreInTheWidgetsFont) {
  PatternView pattern;
  ASSERT_TRUE(pattern.showPattern({3, 5, 8}, "Pattern 1", "Cut 1 of these"));
  QFont large = pattern.font();
  large.setPixelSize(20);
  pattern.setFont(large);
  pattern.resize(500, pattern.heightForWidth(500));
  pattern.show();
  QApplication::processEvents();
  const TFont& labels = const_cast<tRod*>(pattern.rod()->rod())->Canvas().Font;
  EXPECT_EQ(labels.Name, QFontInfo(large).family().toStdString());
  EXPECT_EQ(labels.Height, -20);
  EXPECT_EQ(pattern.patternTextRect().height(), QFontMetrics(large).height());
  EXPECT_EQ(DifferingPixels(FromQImage(Shown(*pattern.rod()).copy(pattern.rod()->pictureRect())),
                            RodAsDrawnBy(*pattern.rod())),
            0);
}

} // namespace
