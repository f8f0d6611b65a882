// The border and surface flood fills: pictures of the rules, a comparison with a plain
// breadth-first fill on random pictures, and one very large region.

#include "PixelArt.h"

#include <RodDisplay/platform/graphics/Raster.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <deque>
#include <random>

using namespace RodDisplay;

namespace {

enum class Mode { Border, Surface };

void Fill(TBitmap& bitmap, Mode mode, TPoint seed, Pixel key, Pixel brush) {
  if (mode == Mode::Border)
    Raster::FloodFillBorder(bitmap, seed, key, brush);
  else
    Raster::FloodFillSurface(bitmap, seed, key, brush);
}

struct FillCase {
  const char* Name;
  PixelArt Before;
  Mode FillMode;
  TPoint Seed;
  Pixel Key;
  Pixel Brush;
  PixelArt After;
};

class FillPictureTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillPictureTest, PaintsTheRegionOfTheSeed) {
  const FillCase& fill = GetParam();
  TBitmap bitmap = FromArt(fill.Before);
  Fill(bitmap, fill.FillMode, fill.Seed, fill.Key, fill.Brush);
  EXPECT_EQ(ToArt(bitmap), fill.After);
}

const PixelArt kRing{
    ".......", //
    ".#####.", //
    ".#...#.", //
    ".#.o.#.", //
    ".#####.", //
    ".......",
};

INSTANTIATE_TEST_SUITE_P(
    Pictures, FillPictureTest,
    testing::Values(
        // Border mode crosses every colour but the border's, red included.
        FillCase{"BorderInside",
                 kRing,
                 Mode::Border,
                 {2, 2},
                 kBlack,
                 kBlue,
                 {".......", ".#####.", ".#+++#.", ".#+++#.", ".#####.", "......."}},
        FillCase{"BorderOutside",
                 kRing,
                 Mode::Border,
                 {0, 0},
                 kBlack,
                 kBlue,
                 {"+++++++", "+#####+", "+#...#+", "+#.o.#+", "+#####+", "+++++++"}},
        FillCase{"SeedOnBorder", kRing, Mode::Border, {1, 1}, kBlack, kBlue, kRing},
        // A brush equal to the interior still ends, painting only the red pixel.
        FillCase{"BrushIsInterior",
                 kRing,
                 Mode::Border,
                 {2, 2},
                 kBlack,
                 kWhite,
                 {".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."}},
        FillCase{"BrushIsBorder",
                 kRing,
                 Mode::Border,
                 {2, 2},
                 kBlack,
                 kBlack,
                 {".......", ".#####.", ".#####.", ".#####.", ".#####.", "......."}},
        // A 4-connected fill does not pass a diagonal step.
        FillCase{"DiagonalHolds",
                 {"...#", "..#.", ".#..", "#..."},
                 Mode::Border,
                 {0, 0},
                 kBlack,
                 kRed,
                 {"ooo#", "oo#.", "o#..", "#..."}},
        // A region that winds back on itself: rows found from below lead up again.
        FillCase{"Winding",
                 {"#########", "#...#...#", "#.#.#.#.#", "#.#...#.#", "#.#####.#", "#.......#",
                  "#########"},
                 Mode::Border,
                 {3, 1},
                 kBlack,
                 kRed,
                 {"#########", "#ooo#ooo#", "#o#o#o#o#", "#o#ooo#o#", "#o#####o#", "#ooooooo#",
                  "#########"}},
        // Surface mode stays on the seed's colour: white, stopped by red as well as black.
        FillCase{"SurfaceInside",
                 kRing,
                 Mode::Surface,
                 {2, 2},
                 kWhite,
                 kBlue,
                 {".......", ".#####.", ".#+++#.", ".#+o+#.", ".#####.", "......."}},
        FillCase{"SurfaceOfOtherColour",
                 kRing,
                 Mode::Surface,
                 {3, 3},
                 kRed,
                 kBlue,
                 {".......", ".#####.", ".#...#.", ".#.+.#.", ".#####.", "......."}},
        FillCase{"SurfaceSeedOfAnotherColour", kRing, Mode::Surface, {3, 3}, kWhite, kBlue, kRing},
        FillCase{"SurfaceBrushIsSurface", kRing, Mode::Surface, {2, 2}, kWhite, kWhite, kRing}),
    [](const auto& info) { return info.param.Name; });

class SeedOutsideTest : public testing::TestWithParam<std::tuple<TPoint, Mode>> {};

TEST_P(SeedOutsideTest, PaintsNothing) {
  const auto& [seed, mode] = GetParam();
  TBitmap bitmap(4, 3);
  Fill(bitmap, mode, seed, mode == Mode::Border ? kBlack : kWhite, kRed);
  EXPECT_EQ(ToArt(bitmap), PixelArt(3, "...."));
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedOutsideTest,
                         testing::Combine(testing::Values(TPoint{-1, 0}, TPoint{4, 0},
                                                          TPoint{0, -1}, TPoint{0, 3},
                                                          TPoint{INT32_MIN, INT32_MAX}),
                                          testing::Values(Mode::Border, Mode::Surface)));

// The obvious fill: every 4-neighbour of a painted pixel that belongs to the region, once.
TBitmap ReferenceFill(TBitmap bitmap, Mode mode, TPoint seed, Pixel key, Pixel brush) {
  auto inside = [&](Pixel pixel) { return (pixel == key) == (mode == Mode::Surface); };
  if (!bitmap.Contains(seed.X, seed.Y) || !inside(bitmap.Row(seed.Y)[seed.X])) return bitmap;
  std::vector<bool> seen(static_cast<size_t>(bitmap.Width()) * bitmap.Height());
  std::vector<TPoint> region;
  std::deque<TPoint> queue{seed};
  seen[static_cast<size_t>(seed.Y) * bitmap.Width() + seed.X] = true;
  while (!queue.empty()) {
    TPoint p = queue.front();
    queue.pop_front();
    region.push_back(p);
    for (TPoint n :
         {TPoint{p.X - 1, p.Y}, TPoint{p.X + 1, p.Y}, TPoint{p.X, p.Y - 1}, TPoint{p.X, p.Y + 1}}) {
      if (!bitmap.Contains(n.X, n.Y)) continue;
      const size_t index = static_cast<size_t>(n.Y) * bitmap.Width() + n.X;
      if (seen[index] || !inside(bitmap.Row(n.Y)[n.X])) continue;
      seen[index] = true;
      queue.push_back(n);
    }
  }
  for (TPoint p : region)
    bitmap.Row(p.Y)[p.X] = brush;
  return bitmap;
}

// Random pictures of three colours, some nearly open and some nearly walled, and keys and
// brushes drawn from the picture's colours. Some are narrow, some a hundred pixels or so wide,
// with many claimed runs a row, and some are wide and sparse, with long black lines like a rod's
// edges, so that long runs meet runs claimed before and scans cross long stretches of border.
TEST(FloodFillTest, MatchesABreadthFirstFillOnRandomPictures) {
  std::mt19937 random(20240601);
  const Pixel colours[] = {kWhite, kBlack, kRed};
  auto pick = [&](int lowest, int highest) {
    return std::uniform_int_distribution<int>(lowest, highest)(random);
  };
  for (int round = 0; round < 600; ++round) {
    const bool wide = round % 6 == 1;
    const int32_t width = wide ? pick(250, 1200) : round % 3 == 0 ? pick(60, 140) : pick(1, 40);
    const int32_t height = wide ? pick(1, 12) : pick(1, 40);
    const int blackPercent = wide ? pick(0, 3) : pick(0, 60);
    const int redPercent = wide ? pick(0, 2) : pick(0, 30);
    TBitmap bitmap(width, height);
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        const int roll = pick(0, 99);
        bitmap.Row(y)[x] = roll < blackPercent                ? kBlack
                           : roll < blackPercent + redPercent ? kRed
                                                              : kWhite;
      }
    for (int line = wide ? pick(0, 2 * height) : 0; line > 0; --line) {
      const int32_t left = pick(0, width - 1);
      const int32_t row = pick(0, height - 1);
      Raster::FillRect(bitmap, {left, row, pick(left + 1, width), row + 1}, kBlack);
    }
    const Mode mode = round % 3 == 0 ? Mode::Surface : Mode::Border;
    const TPoint seed{pick(0, width - 1), pick(0, height - 1)};
    const Pixel key = colours[pick(0, 2)];
    const Pixel brush = round % 5 == 0 ? kBlue : colours[pick(0, 2)];
    TBitmap expected = ReferenceFill(bitmap, mode, seed, key, brush);
    Fill(bitmap, mode, seed, key, brush);
    ASSERT_EQ(ToArt(bitmap), ToArt(expected)) << "round " << round;
  }
}

struct Shape {
  const char* Name;
  TBitmap Picture;
  std::vector<TPoint> Seeds;
};

// Regions whose rows the fill meets in order: convex ones, each row one run within or around its
// parent's, with rows of a single pixel at their tips; concave ones, whose rows split into runs
// that end inside their parent's and are reached again from the other side; and regions along
// the first and last columns.
std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  // A diamond's rows widen and narrow by a pixel on each side, from one pixel at either tip.
  TBitmap diamond(41, 41);
  for (int32_t y = 0; y < 41; ++y)
    for (int32_t x = 0; x < 41; ++x)
      if (std::abs(x - 20) + std::abs(y - 20) == 19) diamond.Row(y)[x] = kBlack;
  shapes.push_back({"diamond", diamond, {{20, 20}, {20, 2}, {20, 38}, {2, 20}, {0, 0}}});
  // The rod's outline: edge lines and two half-ellipses, 2 pixels thick; the outside of it
  // has two runs a row beside the rod and reaches every edge of the bitmap.
  TBitmap rod(200, 40);
  Raster::Line(rod, {30, 5}, {170, 5}, {kBlack, 2});
  Raster::Line(rod, {30, 34}, {170, 34}, {kBlack, 2});
  Raster::Arc(rod, {20, 5}, {40, 34}, {30, 5}, {30, 34}, {kBlack, 2});
  Raster::Arc(rod, {160, 5}, {180, 34}, {170, 34}, {170, 5}, {kBlack, 2});
  shapes.push_back({"rod", rod, {{170, 20}, {30, 7}, {100, 32}, {199, 39}, {100, 20}}});
  // A comb: teeth hanging from the top split the rows below them into runs; filled from
  // below, the fill turns up into each gap and back down.
  TBitmap comb(67, 30);
  Raster::FillRect(comb, {0, 0, 67, 2}, kBlack);
  for (int32_t x = 3; x < 67; x += 4 + x % 3)
    Raster::FillRect(comb, {x, 2, x + 1 + x % 2, 20 + x % 7}, kBlack);
  shapes.push_back({"comb", comb, {{33, 28}, {1, 5}, {66, 3}, {34, 3}}});
  // A corridor a pixel wide that winds down and up: its rows hold runs claimed on the way
  // down when the fill comes back up.
  const PixelArt winding{
      "#########", //
      "#.#...#.#", //
      "#.#.#.#.#", //
      "#.#.#.#.#", //
      "#...#...#", //
      "#########",
  };
  shapes.push_back({"winding", FromArt(winding), {{1, 1}, {5, 2}, {7, 1}}});
  // A staircase two pixels wide a row, 4-connected, crossed by a diagonal whose pixels touch
  // only at their corners, each a region of a pixel away from the crossing.
  TBitmap stairs(24, 20);
  Raster::FillRect(stairs, {0, 0, 24, 20}, kBlack);
  for (int32_t y = 0; y < 20; ++y) {
    stairs.Row(y)[y] = kWhite;
    stairs.Row(y)[y + 1] = kWhite;
    stairs.Row(y)[22 - y] = kWhite;
  }
  shapes.push_back({"stairs", stairs, {{0, 0}, {10, 9}, {20, 19}, {22, 0}, {13, 9}}});
  return shapes;
}

// Each shape from each seed in both modes, with a brush that stays inside the region, one that
// leaves it, and a colour of the picture.
TEST(FloodFillTest, MatchesABreadthFirstFillOnShapes) {
  for (const Shape& shape : Shapes())
    for (const TPoint seed : shape.Seeds)
      for (const Mode mode : {Mode::Border, Mode::Surface})
        for (const Pixel brush : {kBlue, kBlack, kWhite}) {
          const Pixel key = mode == Mode::Border ? kBlack : kWhite;
          TBitmap bitmap = shape.Picture;
          Fill(bitmap, mode, seed, key, brush);
          ASSERT_EQ(ToArt(bitmap), ToArt(ReferenceFill(shape.Picture, mode, seed, key, brush)))
              << shape.Name << ", seed " << seed.X << "," << seed.Y
              << (mode == Mode::Border ? ", border" : ", surface");
        }
}

// A region of 4096 x 4096 pixels, cut by walls into columns that the fill must run up and down
// in turn: it ends without deep recursion and paints every pixel between the walls.
TEST(FloodFillTest, FillsAVeryLargeWindingRegion) {
  constexpr int32_t kSize = 4096;
  constexpr int32_t kColumn = 64;
  TBitmap bitmap(kSize, kSize);
  for (int32_t wall = kColumn - 1; wall < kSize; wall += kColumn) {
    const bool openAtBottom = (wall / kColumn) % 2 == 0;
    Raster::FillRect(
        bitmap, {wall, openAtBottom ? 0 : 1, wall + 1, openAtBottom ? kSize - 1 : kSize}, kBlack);
  }
  Raster::FloodFillBorder(bitmap, {0, 0}, kBlack, kRed);
  int64_t wrong = 0;
  for (int32_t y = 0; y < kSize; ++y)
    for (int32_t x = 0; x < kSize; ++x) {
      const bool wall = x % kColumn == kColumn - 1 && y != ((x / kColumn) % 2 == 0 ? kSize - 1 : 0);
      wrong += bitmap.Row(y)[x] != (wall ? kBlack : kRed);
    }
  EXPECT_EQ(wrong, 0);
}

} // namespace
