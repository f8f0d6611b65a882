// A canvas's recording beyond the rod's own operations: surface fills, fills whose seed lies on
// the border, partial rectangles, thick pens and text all rasterise back to the canvas's pixels,
// and only a rectangle over the whole picture starts the recording afresh.

#include "support/PictureCompare.h"

#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/graphics/Recording.h>
#include <RodDisplay/platform/qtdraw/RecordingPainter.h>

#include <QPainter>

#include <climits>

#include <gtest/gtest.h>

namespace {

struct RecordedCanvas {
  RecordedCanvas() { canvas.SetRecording(&recording); }
  TBitmap bitmap{60, 40};
  TRecording recording{{60, 40}};
  TCanvas canvas{bitmap};
};

void DrawMixedFigure(TCanvas& canvas) {
  canvas.Brush.Color = clSilver;
  canvas.FillRect({5, 5, 50, 30});
  canvas.Pen.Width = 3;
  canvas.MoveTo(10, 10);
  canvas.LineTo(45, 25);
  canvas.Pen.Width = 1;
  canvas.Arc(20, 2, 58, 38, 58, 20, 58, 20);
  canvas.Brush.Color = clAqua;
  canvas.FloodFill(6, 28, clSilver, TFillStyle::fsSurface);
  canvas.Brush.Color = clRed;
  canvas.FloodFill(40, 20, clBlack, TFillStyle::fsBorder);
  // On the border: paints nothing.
  canvas.FloodFill(10, 10, clBlack, TFillStyle::fsBorder);
  canvas.Brush.Color = clWhite;
  canvas.TextOut(2, 30, "42");
}

TEST(Recording, RasterisesEveryKindOfOperationToTheCanvasPixels) {
  RecordedCanvas recorded;
  DrawMixedFigure(recorded.canvas);
  TBitmap again(60, 40);
  Rasterise(recorded.recording, again);
  EXPECT_TRUE(ToQImage(again) == ToQImage(recorded.bitmap));

  QImage painted(60, 40, QImage::Format_RGB32);
  painted.fill(Qt::white);
  QPainter painter(&painted);
  PaintRecording(painter, recorded.recording);
  painter.end();
  std::string why;
  EXPECT_TRUE(WithinAPixel(painted, ToQImage(recorded.bitmap), why)) << why;
}

TEST(Recording, StartsAfreshOnlyAtARectangleOverTheWholePicture) {
  RecordedCanvas recorded;
  DrawMixedFigure(recorded.canvas);
  const size_t drawn = recorded.recording.Ops().size();
  recorded.canvas.FillRect({0, 0, 60, 39});
  EXPECT_EQ(recorded.recording.Ops().size(), drawn + 1);
  recorded.canvas.FillRect({-5, 0, 60, 40});
  EXPECT_EQ(recorded.recording.Ops().size(), 1u);
}

// A text whose cell would end beyond 32 bits raises before anything is drawn or recorded: the
// picture, its recording and the pen stay as they were.
TEST(Recording, ATextEndingBeyond32BitsRaisesAndRecordsNothing) {
  const TPoint places[] = {{INT32_MAX - 5, 10}, {10, INT32_MAX - 2}};
  for (const TPoint at : places) {
    RecordedCanvas recorded;
    DrawMixedFigure(recorded.canvas);
    const QImage before = ToQImage(recorded.bitmap);
    const size_t ops = recorded.recording.Ops().size();
    const TPoint pen = recorded.canvas.PenPos();
    try {
      recorded.canvas.TextOut(at.X, at.Y, "12");
      ADD_FAILURE() << "a text at " << at.X << ", " << at.Y << " was drawn";
    } catch (const EIntOverflow&) {
    }
    EXPECT_EQ(recorded.recording.Ops().size(), ops);
    EXPECT_TRUE(ToQImage(recorded.bitmap) == before);
    EXPECT_EQ(recorded.canvas.PenPos(), pen);
  }
}

// Operations at the ends of the 32-bit range, painted at twice the size: every sum of the replay
// stays exact (UBSan would abort on an overflow), and what reaches the picture is painted as the
// rasteriser painted it.
TEST(Recording, OperationsAtTheEndsOfThe32BitRangeReplayWithoutOverflow) {
  RecordedCanvas recorded;
  recorded.canvas.Brush.Color = clSilver;
  recorded.canvas.FillRect({INT32_MIN, INT32_MIN, INT32_MAX, 20});
  recorded.canvas.Pen.Width = INT32_MAX;
  recorded.canvas.MoveTo(INT32_MIN + 3, INT32_MIN + 3);
  recorded.canvas.LineTo(INT32_MIN + 3, INT32_MIN + 3);
  recorded.canvas.Pen.Width = 3;
  recorded.canvas.MoveTo(INT32_MIN, 30);
  recorded.canvas.LineTo(INT32_MAX, 30);
  recorded.canvas.Arc(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0, 0, 5, 5);
  recorded.canvas.Brush.Color = clWhite;
  recorded.canvas.TextOut(INT32_MIN, 25, "42");
  recorded.canvas.TextOut(50, 35, "42");
  QImage painted(120, 80, QImage::Format_RGB32);
  painted.setDevicePixelRatio(2);
  painted.fill(Qt::white);
  QPainter painter(&painted);
  PaintRecording(painter, recorded.recording);
  painter.end();
  std::string why;
  EXPECT_TRUE(WithinAPixel(painted.scaled(60, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                           ToQImage(recorded.bitmap), why))
      << why;
}

} // namespace
