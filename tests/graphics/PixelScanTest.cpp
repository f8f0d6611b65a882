// Each vector path of the pixel loops, and the portable one, on the same scenes: the loops
// against a pixel-by-pixel loop, and whole flood fills against the portable path's pixels. The
// scenes put range ends and borders at every offset within a vector, in runs of 1 to 65 pixels,
// and on the first and last columns, in bitmaps whose rows begin at every alignment. A path the
// processor lacks is skipped.

#include "PixelArt.h"

#include <RodDisplay/platform/graphics/PixelScan.h>
#include <RodDisplay/platform/graphics/Raster.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace RodDisplay;
using PixelScan::VectorPath;

namespace {

// Runs the test on its path and goes back to the path before it afterwards.
class PathTest : public testing::TestWithParam<VectorPath> {
protected:
  void SetUp() override {
    if (!PixelScan::UsePath(GetParam()))
      GTEST_SKIP() << "this processor has no " << PixelScan::PathName(GetParam());
  }
  void TearDown() override { PixelScan::UsePath(before_); }

private:
  VectorPath before_ = PixelScan::CurrentPath();
};

// 131 pixels a row: 524 bytes, so that the 16 rows begin at every 4-byte offset within a 64-byte
// block.
constexpr int32_t kWidth = 131;
constexpr int32_t kRows = 16;

bool Stops(Pixel pixel, Pixel key, bool equal) {
  return (pixel == key) == equal;
}

// Red all over but row y, white with a black pixel at `stop` when that lies in the row.
void Prepare(TBitmap& bitmap, int32_t y, int32_t stop) {
  Raster::FillRect(bitmap, {0, 0, kWidth, kRows}, kRed);
  Raster::FillRect(bitmap, {0, y, kWidth, y + 1}, kWhite);
  if (stop >= 0 && stop < kWidth) bitmap.Row(y)[stop] = kBlack;
}

// Row y and its neighbours, where a vector store that strays from its range would land.
bool SameNear(const TBitmap& a, const TBitmap& b, int32_t y) {
  for (int32_t row = std::max(0, y - 1); row <= std::min(kRows - 1, y + 1); ++row)
    if (!std::equal(a.Row(row), a.Row(row) + kWidth, b.Row(row))) return false;
  return true;
}

// Every loop over runs of 0 to 65 pixels that end at a stop pixel, at the range's end or at
// the row's last column, from every start within the first vectors of a row (backwards: from
// every end within the last ones), compared with the same work done one pixel at a time.
TEST_P(PathTest, LoopsMatchAPixelByPixelLoop) {
  TBitmap bitmap(kWidth, kRows);
  TBitmap expected(kWidth, kRows);
  for (int32_t y = 0; y < kRows; ++y)
    for (int32_t x = 0; x <= 20; ++x)
      for (int32_t run = 0; run <= 65; ++run)
        for (const bool stopInside : {true, false}) {
          const std::string where = "row " + std::to_string(y) + ", x " + std::to_string(x) +
                                    ", run " + std::to_string(run) +
                                    (stopInside ? ", stop inside" : ", stop at the end");
          for (const bool equal : {true, false}) {
            const Pixel key = equal ? kBlack : kWhite;
            // Forwards from x; the range ends past the stop pixel or at it.
            const int32_t stop = x + run;
            const int32_t end = std::min(kWidth, stopInside ? stop + 3 : stop);
            Prepare(bitmap, y, stop);
            Prepare(expected, y, stop);
            const Pixel* row = expected.Row(y);
            int32_t found = x;
            while (found < end && !Stops(row[found], key, equal))
              ++found;
            ASSERT_EQ(PixelScan::FindPixel(bitmap.Row(y), x, end, key, equal), found) << where;
            for (int32_t i = x; i < found; ++i)
              expected.Row(y)[i] = kBlue;
            ASSERT_EQ(PixelScan::PaintUntil(bitmap.Row(y), x, end, key, equal, kBlue), found)
                << where;
            ASSERT_TRUE(SameNear(bitmap, expected, y)) << "PaintUntil, " << where;

            // Backwards from the pixel before `from`, the last column for x = 0; the floor lies
            // past the stop pixel or at it.
            const int32_t from = kWidth - x;
            const int32_t backStop = from - 1 - run;
            const int32_t floor = std::max(0, stopInside ? backStop - 2 : backStop + 1);
            Prepare(bitmap, y, backStop);
            Prepare(expected, y, backStop);
            int32_t left = from;
            while (left > floor && !Stops(expected.Row(y)[left - 1], key, equal))
              expected.Row(y)[--left] = kBlue;
            ASSERT_EQ(PixelScan::PaintBackUntil(bitmap.Row(y), floor, from, key, equal, kBlue),
                      left)
                << where;
            ASSERT_TRUE(SameNear(bitmap, expected, y)) << "PaintBackUntil, " << where;
          }

          const int32_t end = std::min(kWidth, x + run + (stopInside ? 0 : kWidth));
          Prepare(bitmap, y, -1);
          Prepare(expected, y, -1);
          for (int32_t i = x; i < end; ++i)
            expected.Row(y)[i] = kBlue;
          PixelScan::Paint(bitmap.Row(y) + x, bitmap.Row(y) + end, kBlue);
          ASSERT_TRUE(SameNear(bitmap, expected, y)) << "Paint, " << where;
        }
}

// Down to the first column, the backward loop stops at the floor or at a border before it.
TEST_P(PathTest, PaintBackUntilStopsAtTheFloorOrABorder) {
  TBitmap bitmap(kWidth, 1);
  for (int32_t floor = 0; floor <= 40; ++floor)
    for (int32_t border = -1; border < 100; border += 7) {
      Raster::FillRect(bitmap, {0, 0, kWidth, 1}, kWhite);
      if (border >= 0) bitmap.Row(0)[border] = kBlack;
      ASSERT_EQ(PixelScan::PaintBackUntil(bitmap.Row(0), floor, 100, kBlack, true, kBlue),
                border >= floor ? border + 1 : floor)
          << "floor " << floor << ", border " << border;
    }
}

struct Scene {
  TBitmap Picture;
  std::vector<TPoint> Seeds;
};

// The pictures a flood fill meets: rectangles whose left and right borders lie at every offset
// within a vector and 1 to 65 pixels apart, regions that end at the first and at the last
// column, a ring whose rows widen and narrow on both sides, and cluttered random pictures.
std::vector<Scene> Scenes() {
  std::vector<Scene> scenes;
  for (int32_t left = 0; left <= 17; ++left)
    for (int32_t run = 1; run <= 65; ++run) {
      TBitmap picture(kWidth, 5);
      Raster::FillRect(picture, {0, 0, kWidth, 1}, kBlack);
      Raster::FillRect(picture, {0, 4, kWidth, 5}, kBlack);
      Raster::FillRect(picture, {left, 1, left + 1, 4}, kBlack);
      Raster::FillRect(picture, {left + run + 1, 1, left + run + 2, 4}, kBlack);
      scenes.push_back({picture, {{left + 1, 2}, {left + run, 3}, {kWidth - 1, 2}}});
    }
  for (int32_t run = 1; run <= 65; ++run) {
    TBitmap first(kWidth, 3);
    Raster::FillRect(first, {run, 0, run + 1, 3}, kBlack);
    scenes.push_back({first, {{run - 1, 1}, {0, 2}}});
    TBitmap last(kWidth, 3);
    Raster::FillRect(last, {kWidth - 1 - run, 0, kWidth - run, 3}, kBlack);
    scenes.push_back({last, {{kWidth - run, 1}, {kWidth - 1, 0}}});
  }
  TBitmap ring(kWidth, 101);
  Raster::Arc(ring, {10, 1}, {120, 99}, {0, 0}, {0, 0}, {kBlack, 2});
  scenes.push_back({ring, {{65, 50}, {0, 0}, {20, 10}}});
  std::mt19937 random(21);
  for (int32_t round = 0; round < 60; ++round) {
    TBitmap picture(kWidth, 24);
    const auto percent = static_cast<uint32_t>(1 + round % 40);
    for (int32_t y = 0; y < picture.Height(); ++y)
      for (int32_t x = 0; x < kWidth; ++x) {
        const uint32_t roll = random() % 100;
        picture.Row(y)[x] = roll < percent ? kBlack : roll < percent + 5 ? kRed : kWhite;
      }
    scenes.push_back({picture, {{static_cast<int32_t>(random() % kWidth), 12}}});
  }
  return scenes;
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  return std::equal(a.Row(0), a.Row(0) + int64_t{a.Width()} * a.Height(), b.Row(0));
}

// Each scene filled from each seed in both modes, with a brush that stays inside the region
// (its claimed runs remembered) and one that leaves it.
TEST_P(PathTest, FillsMatchThePortablePath) {
  const std::vector<Scene> scenes = Scenes();
  for (size_t index = 0; index < scenes.size(); ++index)
    for (const TPoint seed : scenes[index].Seeds)
      for (const bool border : {true, false})
        for (const Pixel brush : {kBlue, kBlack}) {
          TBitmap portable = scenes[index].Picture;
          TBitmap ours = portable;
          auto fill = [&](TBitmap& bitmap) {
            if (border)
              Raster::FloodFillBorder(bitmap, seed, kBlack, brush);
            else
              Raster::FloodFillSurface(bitmap, seed, kWhite, brush);
          };
          ASSERT_TRUE(PixelScan::UsePath(VectorPath::Portable));
          fill(portable);
          ASSERT_TRUE(PixelScan::UsePath(GetParam()));
          fill(ours);
          ASSERT_TRUE(SamePixels(ours, portable)) << "scene " << index << ", seed " << seed.X << ","
                                                  << seed.Y << (border ? ", border" : ", surface")
                                                  << (brush == kBlue ? ", blue" : ", black") << "\n"
                                                  << testing::PrintToString(ToArt(ours)) << "\n"
                                                  << testing::PrintToString(ToArt(portable));
        }
}

INSTANTIATE_TEST_SUITE_P(Paths, PathTest,
                         testing::Values(VectorPath::Portable, VectorPath::Avx2,
                                         VectorPath::Avx512),
                         [](const auto& info) { return PixelScan::PathName(info.param); });

// ROD_RASTER_VECTOR caps the path: never wider than asked, nor than the processor runs.
TEST(PixelScanTest, TheEnvironmentCapsThePath) {
  EXPECT_EQ(PixelScan::WidestPath("portable"), VectorPath::Portable);
  const VectorPath widest = PixelScan::WidestPath(nullptr);
  EXPECT_TRUE(PixelScan::Runs(widest));
  EXPECT_EQ(PixelScan::WidestPath("no such path"), widest);
  EXPECT_EQ(PixelScan::WidestPath("avx2"),
            PixelScan::Runs(VectorPath::Avx2) ? VectorPath::Avx2 : VectorPath::Portable);
  EXPECT_EQ(PixelScan::WidestPath("avx512"), widest);
  EXPECT_EQ(PixelScan::CurrentPath(), PixelScan::WidestPath(std::getenv("ROD_RASTER_VECTOR")));
}

} // namespace
