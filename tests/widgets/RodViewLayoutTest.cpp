// Where the widgets put themselves and their rods: sizes for layouts and scroll areas, a rod
// across the width and in the middle of the height, and one rod for the widget's lifetime.

#include "WidgetFixture.h"

#include <QApplication>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>

namespace {

// The columns, in the widget, from the first to the last that show anything of the rod's body
// (any pixel of its rows other than the background).
std::pair<int, int> BodyColumns(RodView& view) {
  const QImage image = Shown(view);
  const tRod& rod = *view.rod();
  const QRgb back = view.backColor().rgb();
  int first = image.width(), last = -1;
  for (int y = rod.RodTop; y <= rod.RodBottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, view.pictureRect().top() + y) != back) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

TEST(WidgetSizes, FitAnyWidthAtTheHeightTheRodAsksFor) {
  RodView rod;
  PatternView pattern;
  for (QWidget* view : {static_cast<QWidget*>(&rod), static_cast<QWidget*>(&pattern)}) {
    const QSizePolicy policy = view->sizePolicy();
    EXPECT_EQ(policy.horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(policy.verticalPolicy(), QSizePolicy::Fixed);
    EXPECT_TRUE(policy.hasHeightForWidth());
    // Until it has a width, the hint is for its own width; then for the width it has.
    EXPECT_EQ(view->sizeHint().height(), view->heightForWidth(view->sizeHint().width()));
    view->resize(900, 10);
    EXPECT_EQ(view->sizeHint().height(), view->heightForWidth(900));
    EXPECT_LE(view->minimumSizeHint().height(), view->sizeHint().height());
    // Wider rods are thicker, as tRod draws them: a tenth of their length.
    EXPECT_LT(view->heightForWidth(481), view->heightForWidth(1200));
  }
  EXPECT_EQ(rod.sizeHint().width(), 481);
  EXPECT_EQ(pattern.sizeHint().width(), 513);
  // The readable minimum holds the label band and a rod of some thickness.
  EXPECT_GE(rod.minimumSizeHint().height(), 12 + 5 + rod.fontMetrics().height());
}

TEST(WidgetSizes, APatternViewInAScrollAreaKeepsItsHeight) {
  QScrollArea area;
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  QList<PatternView*> patterns;
  for (int i = 0; i < 8; ++i) {
    auto* pattern = new PatternView;
    ASSERT_TRUE(pattern->showPattern(Layouts()[i % Layouts().size()], QString("Pattern %1").arg(i),
                                     "Cut 3 of these"));
    column->addWidget(pattern);
    patterns << pattern;
  }
  area.setWidget(content);
  area.setWidgetResizable(true);
  for (const QSize& size : {QSize(600, 300), QSize(1200, 400), QSize(260, 200)}) {
    area.resize(size);
    area.show();
    QApplication::processEvents();
    for (PatternView* pattern : patterns) {
      EXPECT_GE(pattern->height(), pattern->minimumSizeHint().height()) << size.width();
      EXPECT_EQ(pattern->height(), pattern->heightForWidth(pattern->width())) << size.width();
      EXPECT_EQ(pattern->rod()->pictureRect().height(),
                pattern->rod()->heightForWidth(pattern->rod()->width()));
    }
  }
}

struct RodWidth : ::testing::TestWithParam<int> {};

TEST_P(RodWidth, TheRodSpansNineTenthsOfTheWidth) {
  const int width = GetParam();
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  auto* rod = new RodView;
  auto* pattern = new PatternView;
  column->addWidget(rod);
  column->addWidget(pattern);
  ASSERT_TRUE(rod->setLengths({3, 5, 8, 12, 19}));
  ASSERT_TRUE(pattern->setLengths({2, 7, 9, 15, 20}));
  window.resize(width, 100);
  window.show();
  QApplication::processEvents();
  ASSERT_EQ(rod->width(), width);
  ASSERT_EQ(pattern->width(), width);
  for (RodView* view : {rod, pattern->rod()}) {
    const auto [first, last] = BodyColumns(*view);
    const int origin = view->mapTo(&window, QPoint(0, 0)).x();
    EXPECT_GE(last - first + 1, 0.9 * width)
        << "from " << origin + first << " to " << origin + last;
    // Balanced: the margins either side differ by the end faces' bulge at most.
    EXPECT_NEAR(origin + first, width - 1 - (origin + last), view->rod()->RodDiameter / 5 + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Widths, RodWidth, ::testing::Values(200, 481, 1200, 2000));

TEST(RodPlace, ATallOrLowBoxKeepsTheRodsLengthAndCentresIt) {
  RodView view;
  ASSERT_TRUE(view.setLengths({3, 5, 8, 12, 19}));
  view.show();
  struct Case {
    int width, height;
  };
  for (const Case& box : {Case{600, 400}, Case{600, 30}, Case{1200, 65}, Case{300, 41}}) {
    view.setFixedSize(box.width, box.height);
    QApplication::processEvents();
    const QRect picture = view.pictureRect();
    const std::string name = std::to_string(box.width) + " x " + std::to_string(box.height);
    EXPECT_EQ(picture.width(), box.width) << name;
    EXPECT_LE(picture.height(), box.height) << name;
    EXPECT_LE(std::abs(picture.top() - (box.height - 1 - picture.bottom())), 1) << name;
    const tRod& rod = *view.rod();
    // Thinner where the box is low, never shorter.
    EXPECT_GE(rod.CutX[rod.CutX.High()] - rod.RodLeft, box.width * 9 / 10 - 1) << name;
    EXPECT_LE(rod.RodBottom + 2, picture.height()) << name;
  }
}

TEST(RodPlace, OneRodForTheWidgetsLifetime) {
  RodView view;
  const tRod* rod = view.rod();
  ASSERT_NE(rod, nullptr);
  ASSERT_TRUE(view.setLengths({3, 5, 8}));
  view.show();
  for (int width : {300, 700, 150}) {
    view.setFixedSize(width, view.heightForWidth(width));
    QApplication::processEvents();
    view.setRodColor(Qt::red);
    view.setShowLengths(width != 700);
    ASSERT_TRUE(view.setLengths({3, 5, 8, width}));
    EXPECT_EQ(view.rod(), rod);
    EXPECT_EQ(rod->Picture()->Width(), width);
    EXPECT_EQ(rod->Picture()->Height(), view.pictureRect().height());
    EXPECT_EQ(rod->PieceLengths[3], width);
  }
}

} // namespace
