// Rectangles, pen lines and arcs, checked pixel by pixel on tiny bitmaps.

#include "PixelArt.h"

#include <RodDisplay/platform/graphics/Raster.h>

#include <gtest/gtest.h>

#include <climits>
#include <random>

using namespace RodDisplay;

namespace {

struct FillRectCase {
  const char* Name;
  TRect Rect;
  PixelArt Expected;
};

class FillRectTest : public testing::TestWithParam<FillRectCase> {};

TEST_P(FillRectTest, PaintsTheRectangleWithoutItsRightAndBottomEdges) {
  TBitmap bitmap(5, 3);
  Raster::FillRect(bitmap, GetParam().Rect, kRed);
  EXPECT_EQ(ToArt(bitmap), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rects, FillRectTest,
    testing::Values(FillRectCase{"Inside", {1, 1, 4, 3}, {".....", ".ooo.", ".ooo."}},
                    FillRectCase{"OnePixel", {2, 1, 3, 2}, {".....", "..o..", "....."}},
                    FillRectCase{"Clipped", {-3, -2, 2, 1}, {"oo...", ".....", "....."}},
                    FillRectCase{"Empty", {2, 1, 2, 3}, {".....", ".....", "....."}},
                    FillRectCase{"Inverted", {4, 2, 1, 0}, {".....", ".....", "....."}},
                    FillRectCase{"Outside", {5, 0, 9, 3}, {".....", ".....", "....."}},
                    FillRectCase{"WholeRange",
                                 {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX},
                                 {"ooooo", "ooooo", "ooooo"}}),
    [](const auto& info) { return info.param.Name; });

struct LineCase {
  const char* Name;
  TPoint From;
  TPoint To;
  int32_t Width;
  PixelArt Expected;
};

class LineTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineTest, DrawsThePenAlongAFourConnectedPath) {
  const LineCase& line = GetParam();
  TBitmap bitmap(static_cast<int32_t>(line.Expected[0].size()),
                 static_cast<int32_t>(line.Expected.size()));
  Raster::Line(bitmap, line.From, line.To, {kRed, line.Width});
  EXPECT_EQ(ToArt(bitmap), line.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineTest,
    testing::Values(
        // A 2-pixel pen covers each point and its right and lower neighbours.
        LineCase{"Horizontal2", {1, 1}, {3, 1}, 2, {"......", ".oooo.", ".oooo.", "......"}},
        LineCase{"Backwards2", {3, 1}, {1, 1}, 2, {"......", ".oooo.", ".oooo.", "......"}},
        LineCase{"Vertical2", {2, 0}, {2, 2}, 2, {"..oo..", "..oo..", "..oo..", "..oo.."}},
        LineCase{"Horizontal1", {1, 1}, {3, 1}, 1, {"......", ".ooo..", "......", "......"}},
        LineCase{"WidthZeroIsOne", {1, 1}, {3, 1}, 0, {"......", ".ooo..", "......", "......"}},
        LineCase{"Point3", {2, 2}, {2, 2}, 3, {"......", ".ooo..", ".ooo..", ".ooo.."}},
        // Diagonal steps are split into a step along x, then one along y.
        LineCase{"Diagonal1", {0, 0}, {3, 3}, 1, {"oo....", ".oo...", "..oo..", "...o.."}},
        LineCase{"Steep1", {1, 0}, {2, 3}, 1, {".o....", ".oo...", "..o...", "..o..."}},
        LineCase{"ClippedAtEdges2", {-4, 3}, {9, 3}, 2, {"......", "......", "......", "oooooo"}},
        LineCase{"Outside", {-9, -9}, {-2, 3}, 2, {"......", "......", "......", "......"}},
        // Only the visible part of a line across the whole 32-bit range is walked, and it has
        // the pixels of the full line: the staircase through (0, 0).
        LineCase{"WholeRangeDiagonal",
                 {INT32_MIN, INT32_MIN},
                 {INT32_MAX, INT32_MAX},
                 1,
                 {"oo....", ".oo...", "..oo..", "...oo."}},
        LineCase{"WholeRangeHorizontal2",
                 {INT32_MAX, 1},
                 {INT32_MIN, 1},
                 2,
                 {"......", "oooooo", "oooooo", "......"}}),
    [](const auto& info) { return info.param.Name; });

struct ArcCase {
  const char* Name;
  TPoint Corner1;
  TPoint Corner2;
  TPoint Start;
  TPoint End;
  // Points whose whole pen square the arc must paint.
  std::vector<TPoint> Covered;
  // Points of the path, inclusive, that the arc may lie on.
  TRect Allowed;
};

class ArcTest : public testing::TestWithParam<std::tuple<ArcCase, int32_t>> {};

// The arc paints the whole pen square of its ends and extremes, as a line through those points
// would, and stays on its side of the ellipse.
TEST_P(ArcTest, RunsCounterClockwiseFromRayToRay) {
  const auto& [arc, width] = GetParam();
  const int32_t before = (width - 1) / 2;
  const int32_t after = width / 2;
  TBitmap bitmap(24, 20);
  Raster::Arc(bitmap, arc.Corner1, arc.Corner2, arc.Start, arc.End, {kRed, width});
  for (TPoint point : arc.Covered)
    for (int32_t y = point.Y - before; y <= point.Y + after; ++y)
      for (int32_t x = point.X - before; x <= point.X + after; ++x)
        EXPECT_EQ(bitmap.Row(y)[x], kRed)
            << "(" << x << "," << y << ") of the square at (" << point.X << "," << point.Y << ")";
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const bool allowed = x >= arc.Allowed.Left - before && x <= arc.Allowed.Right + after &&
                           y >= arc.Allowed.Top - before && y <= arc.Allowed.Bottom + after;
      if (!allowed) {
        EXPECT_EQ(bitmap.Row(y)[x], kWhite) << "(" << x << "," << y << ")";
      }
    }
}

// Most boxes are centred on x = 7, like the end and cut curves of a rod whose edge lines run
// along y = 2 and y = 12.
INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcTest,
    testing::Combine(
        testing::Values(
            ArcCase{"LeftHalf",
                    {4, 2},
                    {10, 12},
                    {7, 2},
                    {7, 12},
                    {{7, 2}, {4, 7}, {7, 12}},
                    {4, 2, 7, 12}},
            ArcCase{"RightHalf",
                    {4, 2},
                    {10, 12},
                    {7, 12},
                    {7, 2},
                    {{7, 12}, {10, 7}, {7, 2}},
                    {7, 2, 10, 12}},
            ArcCase{"FlatLeftHalf",
                    {7, 2},
                    {7, 12},
                    {7, 2},
                    {7, 12},
                    {{7, 2}, {7, 5}, {7, 9}, {7, 12}},
                    {7, 2, 7, 12}},
            // With the box upside down, the start (7, 12) is the bottom of the ellipse.
            ArcCase{"UpsideDownBox",
                    {4, 12},
                    {10, 2},
                    {7, 12},
                    {7, 2},
                    {{7, 12}, {10, 7}, {7, 2}},
                    {7, 2, 10, 12}},
            // Rays through points far off the ellipse: to the right, then straight up.
            ArcCase{"UpperRightQuarter",
                    {2, 2},
                    {12, 12},
                    {20, 7},
                    {7, -5},
                    {{12, 7}, {7, 2}},
                    {7, 2, 12, 7}},
            ArcCase{"ThreeQuarters",
                    {2, 2},
                    {12, 12},
                    {7, -5},
                    {20, 7},
                    {{7, 2}, {2, 7}, {7, 12}, {12, 7}},
                    {2, 2, 12, 12}},
            ArcCase{"EqualRaysWholeEllipse",
                    {2, 4},
                    {16, 10},
                    {0, 0},
                    {0, 0},
                    {{2, 7}, {9, 4}, {16, 7}, {9, 10}},
                    {2, 4, 16, 10}},
            ArcCase{"PointBox", {5, 5}, {5, 5}, {5, 0}, {5, 9}, {{5, 5}}, {5, 5, 5, 5}},
            ArcCase{"PartlyOutside", {-6, 1}, {6, 11}, {0, 20}, {0, -9}, {{6, 6}}, {0, 1, 6, 11}}),
        testing::Values(1, 2, 3)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).Name) + "Width" +
             std::to_string(std::get<1>(info.param));
    });

TEST(ArcClipTest, WhollyOutsideBoxPaintsNothing) {
  TBitmap bitmap(8, 8);
  Raster::Arc(bitmap, {-20, -20}, {-3, 30}, {0, 0}, {0, 0}, {kRed, 2});
  Raster::Arc(bitmap, {INT32_MAX - 10, 0}, {INT32_MAX, 8}, {0, 0}, {0, 0}, {kRed, 2});
  EXPECT_EQ(ToArt(bitmap), PixelArt(8, "........"));
}

// A huge flat ellipse whose right vertex, at (10, 1), lies in the bitmap: only the visible part
// costs time, and there the ellipse runs straight down, its radius of curvature being 1000.
TEST(ArcClipTest, HugeEllipseShowsItsVisiblePart) {
  TBitmap bitmap(16, 3);
  Raster::Arc(bitmap, {INT32_MIN, -1000000}, {10, 1000002}, {0, 0}, {0, 0}, {kRed, 1});
  EXPECT_EQ(ToArt(bitmap), (PixelArt{"..........o.....", "..........o.....", "..........o....."}));
}

// Cut lines are one curve at many places, so an arc moved by whole pixels must keep its pixels,
// moved with it. Random boxes and rays, each arc drawn at two places among others, so that
// arcs of every shape follow one another.
TEST(ArcShiftTest, MovedBoxMovesThePixelsAndNothingElse) {
  std::mt19937 random(11);
  auto pick = [&](int32_t lowest, int32_t highest) {
    return std::uniform_int_distribution<int32_t>(lowest, highest)(random);
  };
  for (int round = 0; round < 500; ++round) {
    const TPoint corner{pick(0, 10), pick(0, 10)};
    const TPoint size{pick(-12, 12), pick(-12, 12)};
    const TPoint start{pick(-20, 30), pick(-20, 30)};
    const TPoint end{pick(-20, 30), pick(-20, 30)};
    const TPoint shift{pick(-8, 8), pick(-8, 8)};
    const int32_t width = pick(1, 3);
    auto moved = [](TPoint p, TPoint by) { return TPoint{p.X + by.X, p.Y + by.Y}; };
    TBitmap here(40, 40);
    TBitmap there(40, 40);
    const TPoint origin{14, 14};
    Raster::Arc(here, moved(corner, origin), moved(moved(corner, size), origin),
                moved(start, origin), moved(end, origin), {kRed, width});
    const TPoint away = moved(origin, shift);
    Raster::Arc(there, moved(corner, away), moved(moved(corner, size), away), moved(start, away),
                moved(end, away), {kRed, width});
    for (int32_t y = 0; y < 40; ++y)
      for (int32_t x = 0; x < 40; ++x) {
        const int32_t fromX = x - shift.X;
        const int32_t fromY = y - shift.Y;
        const Pixel expected = here.Contains(fromX, fromY) ? here.Row(fromY)[fromX] : kWhite;
        ASSERT_EQ(there.Row(y)[x], expected) << "round " << round << " at " << x << "," << y;
      }
  }
}

} // namespace
