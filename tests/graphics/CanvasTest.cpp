// The canvas: what it records, when it reports a change, and how it hands its pen, brush and
// pen position to the rasteriser.

#include "PixelArt.h"
#include "support/CanvasTrace.h"
#include "support/ScopedServices.h"

#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/graphics/Recording.h>

#include <gtest/gtest.h>

using namespace RodDisplay;

namespace {

TEST(CanvasTest, RecordsEveryDrawingCall) {
  TBitmap bitmap(20, 10);
  TCanvas canvas(bitmap);
  TRecording recording({20, 10});
  canvas.SetRecording(&recording);
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect({0, 0, 361, 65});
  canvas.Pen.Width = 2;
  canvas.MoveTo(18, 20);
  canvas.LineTo(342, 20);
  canvas.Arc(12, 20, 24, 50, 18, 20, 18, 50);
  canvas.Brush.Color = clRed;
  canvas.FloodFill(342, 36, clBlack, TFillStyle::fsBorder);
  canvas.Pen.Color = clWindowText;
  canvas.Pen.Width = 1;
  canvas.LineTo(-3, 4);
  canvas.FloodFill(1, 2, clSilver, TFillStyle::fsSurface);
  canvas.Brush.Color = clAqua;
  canvas.TextOut(2, 3, "7");
  // The classic face colour, F0F0F0, since no backend resolves system colours here.
  EXPECT_EQ(Trace(recording), (std::vector<std::string>{
                                  "FillRect(0,0,361,65,brush=00F0F0F0)",
                                  "Line(18,20,342,20,pen=00000000/2)",
                                  "Arc(12,20,24,50,18,20,18,50,pen=00000000/2)",
                                  "FloodFill(342,36,border=00000000,brush=000000FF,fsBorder)",
                                  "Line(342,20,-3,4,pen=00000000/1)",
                                  "FloodFill(1,2,surface=00C0C0C0,brush=000000FF,fsSurface)",
                                  "TextOut(2,3,\"7\",brush=00FFFF00)",
                              }));
}

// Every operation that can change pixels reports, whether or not it did; moving the pen does
// not.
TEST(CanvasTest, ReportsChangesAfterDrawingOnly) {
  TBitmap bitmap(8, 8);
  TCanvas canvas(bitmap);
  int changes = 0;
  canvas.OnChange = [&] { ++changes; };
  canvas.MoveTo(1, 1);
  EXPECT_EQ(changes, 0);
  canvas.LineTo(5, 1);
  canvas.Arc(0, 0, 7, 7, 0, 0, 0, 0);
  canvas.FillRect({0, 0, 0, 0});
  canvas.FloodFill(-1, -1, clBlack, TFillStyle::fsBorder);
  EXPECT_EQ(changes, 4);
}

// Each LineTo starts where the last one ended; system colours are resolved when drawn.
TEST(CanvasTest, DrawsWithPenPositionAndResolvedColours) {
  TBitmap bitmap(6, 5);
  TCanvas canvas(bitmap);
  {
    const ScopedSystemColors colors(
        [](SystemColor which) { return which == SystemColor::BtnFace ? clGray : clBlue; });
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect({0, 0, 6, 5});
    canvas.Pen.Color = clWindowText;
    canvas.MoveTo(1, 1);
    canvas.LineTo(4, 1);
    canvas.LineTo(4, 3);
  }
  EXPECT_EQ(canvas.PenPos(), (TPoint{4, 3}));
  EXPECT_EQ(ToArt(bitmap), (PixelArt{"------", "-++++-", "----+-", "----+-", "------"}));
}

} // namespace
