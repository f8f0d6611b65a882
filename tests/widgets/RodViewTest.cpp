// RodView and PatternView in a Qt layout: at every size the layout gives them, their rods are the
// pictures tRod draws at that size.

#include "support/ErrorMessage.h"
#include "support/Png.h"
#include "support/RodPicture.h"

#include <RodDisplay/widgets/PatternView.h>
#include <RodDisplay/widgets/RodView.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

using namespace RodDisplay;

namespace {

// The part of the widget's picture where `rod` lies, compared with what tRod draws at its size.
void ExpectRodPicture(QWidget& shown, RodView& rod, const RodLook& look, const std::string& name) {
  // `shown` must be an ancestor of `rod`, at whatever depth: a pattern's rod lies inside its
  // panel, so its own position is not one in the window.
  const QRect place(rod.mapTo(&shown, QPoint(0, 0)), rod.size());
  // The size checks below need a grab with one image pixel for each widget pixel, thus a device
  // pixel ratio of 1.
  const TBitmap seen = FromQImage(shown.grab(place).toImage());
  const TBitmap expected = DrawnRod(rod.width(), rod.height(), rod.lengths(), look);
  // A failed ASSERT leaves only this helper, not the calling test, but it does so before
  // DifferingPixels would index both pictures by the size of one.
  ASSERT_EQ(seen.Width(), expected.Width()) << name;
  ASSERT_EQ(seen.Height(), expected.Height()) << name;
  const int64_t differing = DifferingPixels(seen, expected);
  if (differing != 0) {
    SaveTestPicture(seen, name + "-seen");
    SaveTestPicture(expected, name + "-expected");
  }
  EXPECT_EQ(differing, 0) << name << " at " << rod.width() << " x " << rod.height();
}

// Must match the colours and side that the fixture's constructor sets on `rod`.
const RodLook RedFromRight = {clRed, clWhite, false};
const RodLook SilverFromLeft = {clSilver, clBtnFace, true};

struct ViewsInALayout : ::testing::Test {
  ViewsInALayout() {
    auto* column = new QVBoxLayout(&window);
    column->addWidget(rod);
    column->addWidget(pattern);
    rod->setRodColor(clRed);
    rod->setBackColor(clWhite);
    rod->setViewFromLeft(false);
    rod->setLengths({3, 5, 8, 12, 19});
    pattern->showPattern({2, 7, 9, 15, 20}, "Pattern 1", "Cut 12 of these");
    window.show();
  }
  // The layout passes a new size on through events, so they are processed before a test reads
  // geometry or pixels.
  void ResizeTo(int width, int height) {
    window.resize(width, height);
    QApplication::processEvents();
  }

  // Adding the views to the window's layout makes them its children, so the window deletes them
  // and the tests must not.
  QWidget window;
  RodView* rod = new RodView;
  PatternView* pattern = new PatternView;
};

TEST_F(ViewsInALayout, SizeHintsAreThePrototypeSizes) {
  // The panel adds 32 to its rod's width and 56 to its height: 481 + 32 = 513 and 65 + 56 = 121.
  EXPECT_EQ(rod->sizeHint(), QSize(481, 65));
  EXPECT_EQ(pattern->sizeHint(), QSize(513, 121));
}

TEST_F(ViewsInALayout, RodsAreRedrawnAtEachSizeTheLayoutGives) {
  const QSize sizes[] = {{700, 260}, {420, 400}, {560, 200}, {120, 190}};
  for (const QSize& size : sizes) {
    ResizeTo(size.width(), size.height());
    const std::string name =
        "views-" + std::to_string(size.width()) + "x" + std::to_string(size.height());
    ASSERT_EQ(rod->width(), pattern->width()) << name;
    ExpectRodPicture(window, *rod, RedFromRight, name + "-rod");
    ExpectRodPicture(window, *pattern->rod(), SilverFromLeft, name + "-pattern");
    SaveTestPicture(FromQImage(window.grab().toImage()), name);

    // The captions keep the prototype's distances from the panel's edges, the rod takes the rest.
    const int height = pattern->height();
    EXPECT_EQ(pattern->patternLabel()->pos(), QPoint(24, 8)) << name;
    // At the hinted height of 121 this gives 121 - 25 = 96 for the caption and 121 - 56 = 65 for
    // the rod, the numbers the next test writes out.
    EXPECT_EQ(pattern->numberLabel()->pos(), QPoint(24, height - 25)) << name;
    EXPECT_EQ(pattern->rod()->geometry(), QRect(24, 24, pattern->width() - 32, height - 56))
        << name;
  }
}

TEST_F(ViewsInALayout, AtItsSizeHintThePatternViewIsThePrototypePanel) {
  // The window now takes its layout's size hint, so the column is as wide as the wider view, 513
  // rather than 481.
  window.layout()->setSizeConstraint(QLayout::SetFixedSize);
  QApplication::processEvents();
  ASSERT_EQ(pattern->size(), QSize(513, 121));
  EXPECT_EQ(pattern->rod()->geometry(), QRect(24, 24, 481, 65));
  EXPECT_EQ(pattern->patternLabel()->pos(), QPoint(24, 8));
  EXPECT_EQ(pattern->numberLabel()->pos(), QPoint(24, 96));
  ExpectRodPicture(window, *pattern->rod(), SilverFromLeft, "pattern-513x121");
}

TEST_F(ViewsInALayout, ThePatternsColourIsItsPanelsAndItsRodsBackground) {
  constexpr TColor cream = 0xD2FFFF;
  ResizeTo(600, 260);
  pattern->setColor(cream);
  QApplication::processEvents();
  ExpectRodPicture(window, *pattern->rod(), {clSilver, cream, true}, "cream-pattern");
  const QImage panel = pattern->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Row 16 is above the rod, which starts at 24, and the middle column is well to the right of the
  // short caption, so this pixel is the panel's own.
  EXPECT_EQ(panel.pixel(pattern->width() / 2, 16), RGBToPixel(cream));
}

TEST_F(ViewsInALayout, ARejectedListLeavesTheRodAsItWas) {
  ResizeTo(600, 260);
  EXPECT_EQ(MessageOf([&] { rod->setLengths({}); }), "Range check error");
  // These lengths add up to zero. After both errors the rod must still hold, and show, the list
  // from the fixture's constructor.
  EXPECT_EQ(MessageOf([&] { rod->setLengths({4, -4}); }), "Floating point division by zero");
  EXPECT_EQ(rod->lengths(), TRodLengths({3, 5, 8, 12, 19}));
  ExpectRodPicture(window, *rod, RedFromRight, "rejected-list");
}

// Cuts that fit at one pixel's width leave the 32-bit range at any larger one; the resize cannot
// pass that error on through Qt, so the view shows its background without a rod.
TEST(RodView, ASizeAtWhichTheLengthsCannotBeDrawnShowsNoRod) {
  RodView view;
  view.setBackColor(clWhite);
  // The narrow width comes before the lengths so that setLengths succeeds and the error arises in
  // the later resize; the check for a rod confirms this starting point.
  view.resize(1, 65);
  view.show();
  QApplication::processEvents();
  // The total is 1, so the first piece is 2147483647 times the whole: the largest signed 32-bit
  // value at a scale of 1, and far beyond it at 200 pixels.
  view.setLengths({2147483647, -2147483646});
  ASSERT_NE(view.rod(), nullptr);

  view.resize(200, 65);
  QApplication::processEvents();
  EXPECT_EQ(view.rod(), nullptr);
  const QImage seen = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(seen.pixel(100, 30), RGBToPixel(clWhite));
}

} // namespace
