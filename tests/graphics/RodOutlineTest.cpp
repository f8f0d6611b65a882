// Rod outlines drawn through the canvas, two edge lines closed by half-ellipses at both ends,
// must hold a border fill seeded inside them.

#include "PixelArt.h"

#include "support/Png.h"
#include <RodDisplay/platform/graphics/Canvas.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace RodDisplay;

namespace {

struct Rod {
  int32_t Left;
  int32_t RightEnd;
  int32_t Top;
  int32_t Bottom;
  int32_t HalfWidth;
};

// The left half of the ellipse at x runs from the upper edge line over the left to the lower
// one; the right half from the lower edge line over the right to the upper one.
void LeftHalf(TCanvas& canvas, const Rod& rod, int32_t x) {
  canvas.Arc(x - rod.HalfWidth, rod.Top, x + rod.HalfWidth, rod.Bottom, x, rod.Top, x, rod.Bottom);
}

void RightHalf(TCanvas& canvas, const Rod& rod, int32_t x) {
  canvas.Arc(x - rod.HalfWidth, rod.Top, x + rod.HalfWidth, rod.Bottom, x, rod.Bottom, x, rod.Top);
}

void DrawOutline(TCanvas& canvas, const Rod& rod) {
  canvas.MoveTo(rod.Left, rod.Top);
  canvas.LineTo(rod.RightEnd, rod.Top);
  canvas.MoveTo(rod.Left, rod.Bottom);
  canvas.LineTo(rod.RightEnd, rod.Bottom);
  LeftHalf(canvas, rod, rod.Left);
  RightHalf(canvas, rod, rod.RightEnd);
}

// Random rods on small bitmaps, many partly or wholly off the bitmap, some flat or upside down,
// drawn with pens of 1 to 3 pixels. A fill seeded strictly inside the outline must paint
// exactly the outline's inside: everything between the edge lines and the end curves, nothing
// beyond the outline's bounding box. A fill seeded at the rod's left end, as the rod seen from
// the right does, must stay on the bitmap whatever the shape.
TEST(RodOutlineTest, HoldsABorderFillSeededInside) {
  std::mt19937 random(7);
  auto pick = [&](int32_t lowest, int32_t highest) {
    return std::uniform_int_distribution<int32_t>(lowest, highest)(random);
  };
  int32_t insideSeeds = 0;
  for (int round = 0; round < 3000; ++round) {
    TBitmap bitmap(pick(1, 90), pick(1, 70));
    TCanvas canvas(bitmap);
    canvas.Pen.Width = pick(1, 3);
    const int32_t diameter = pick(-5, 60);
    Rod rod;
    rod.HalfWidth = pick(0, 20);
    rod.Left = pick(-30, bitmap.Width() + 10);
    rod.RightEnd = rod.Left + pick(0, 80);
    rod.Top = pick(-20, bitmap.Height() + 5);
    rod.Bottom = rod.Top + diameter - 2;
    DrawOutline(canvas, rod);

    const int32_t before = (canvas.Pen.Width - 1) / 2;
    const int32_t after = canvas.Pen.Width / 2;
    const int32_t upper = std::min(rod.Top, rod.Bottom);
    const int32_t lower = std::max(rod.Top, rod.Bottom);
    // The pixels that no pen square of the outline covers and that the outline surrounds. With
    // the lower edge above the upper one, each end curve bulges inward instead of outward.
    const int32_t bulge = rod.Bottom < rod.Top ? rod.HalfWidth : 0;
    const TRect core{std::max(rod.Left + bulge + after + 1, 0), std::max(upper + after + 1, 0),
                     std::min(rod.RightEnd - bulge - before, bitmap.Width()),
                     std::min(lower - before, bitmap.Height())};
    const TRect bounds{rod.Left - rod.HalfWidth - before, upper - before,
                       rod.RightEnd + rod.HalfWidth + after + 1, lower + after + 1};
    canvas.Brush.Color = clRed;
    if (core.Left < core.Right && core.Top < core.Bottom) {
      ++insideSeeds;
      const TPoint seed{pick(core.Left, core.Right - 1), pick(core.Top, core.Bottom - 1)};
      canvas.FloodFill(seed.X, seed.Y, clBlack, TFillStyle::fsBorder);
      for (int32_t y = 0; y < bitmap.Height(); ++y)
        for (int32_t x = 0; x < bitmap.Width(); ++x) {
          const Pixel pixel = bitmap.Row(y)[x];
          const bool inCore = x >= core.Left && x < core.Right && y >= core.Top && y < core.Bottom;
          const bool inBounds =
              x >= bounds.Left && x < bounds.Right && y >= bounds.Top && y < bounds.Bottom;
          if (inCore) {
            ASSERT_EQ(pixel, kRed) << "round " << round << " gap at " << x << "," << y;
          }
          if (!inBounds) {
            ASSERT_NE(pixel, kRed) << "round " << round << " leak at " << x << "," << y;
          }
        }
    } else {
      canvas.FloodFill(rod.Left, rod.Top + diameter / 2, clBlack, TFillStyle::fsBorder);
    }
  }
  // The generator must give the first property plenty of cases.
  EXPECT_GT(insideSeeds, 1000);
}

// The rod sequence on its real scale, seen from the left: edge lines, both end outlines, the
// body fill, the left end face's closing half and its fill, cut lines drawn over the body.
TEST(RodOutlineTest, KeepsBodyAndEndFaceApart) {
  TBitmap bitmap(361, 65);
  TCanvas canvas(bitmap);
  const Rod rod{18, 342, 20, 50, 6};
  canvas.Pen.Width = 2;
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect({0, 0, 361, 65});
  DrawOutline(canvas, rod);
  canvas.Brush.Color = clAqua;
  canvas.FloodFill(rod.RightEnd, 36, clBlack, TFillStyle::fsBorder);
  RightHalf(canvas, rod, rod.Left);
  for (int32_t cut : {38, 73, 128, 211, 342})
    RightHalf(canvas, rod, cut);
  canvas.Brush.Color = clGray;
  canvas.FloodFill(rod.Left, 36, clBlack, TFillStyle::fsBorder);
  SaveTestPicture(bitmap, "rod-outline-from-left");

  const Pixel face = ColorToPixel(clBtnFace);
  const Pixel body = ColorToPixel(clAqua);
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const Pixel pixel = bitmap.Row(y)[x];
      const bool inRod = x >= 12 && x <= 349 && y >= 20 && y <= 51;
      if (!inRod) {
        ASSERT_EQ(pixel, face) << x << "," << y;
      }
      if (pixel == kGray) {
        ASSERT_TRUE(x >= 12 && x <= 25) << x << "," << y;
      }
    }
  EXPECT_EQ(bitmap.Row(36)[16], kGray);
  EXPECT_EQ(bitmap.Row(36)[60], body);
  EXPECT_EQ(bitmap.Row(36)[345], body);
  EXPECT_EQ(bitmap.Row(35)[44], kBlack); // the first cut line's right end, at 38 + 6
  EXPECT_EQ(bitmap.Row(35)[46], body);
}

} // namespace
