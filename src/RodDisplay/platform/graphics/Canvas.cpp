/*
 * Turns the canvas's pen and brush state into raster calls on its bitmap. Each drawing call here
 * resolves its colours to pixels, adds the operation to the recording if one is set, draws it, and
 * then calls OnChange, so that a handler sees the finished pixels.
 */
#include <RodDisplay/platform/graphics/Canvas.h>

#include <RodDisplay/platform/graphics/Raster.h>
#include <RodDisplay/platform/graphics/Recording.h>

namespace RodDisplay {

void TCanvas::FillRect(const TRect& rect) {
  const Pixel brush = ColorToPixel(Brush.Color);
  if (recording_) recording_->Add(TFillRectOp{rect, brush});
  Raster::FillRect(bitmap_, rect, brush);
  Changed();
}

void TCanvas::MoveTo(int32_t x, int32_t y) {
  penPos_ = {x, y};
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  const Raster::Pen pen{ColorToPixel(Pen.Color), Pen.Width};
  // Recorded before penPos_ moves on, since the line starts at the old position.
  if (recording_) recording_->Add(TLineOp{penPos_, {x, y}, pen});
  Raster::Line(bitmap_, penPos_, {x, y}, pen);
  penPos_ = {x, y};
  Changed();
}

void TCanvas::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  int32_t x4, int32_t y4) {
  const Raster::Pen pen{ColorToPixel(Pen.Color), Pen.Width};
  if (recording_) recording_->Add(TArcOp{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, pen});
  Raster::Arc(bitmap_, {x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, pen);
  Changed();
}

void TCanvas::FloodFill(int32_t x, int32_t y, TColor color, TFillStyle style) {
  const bool border = style == TFillStyle::fsBorder;
  const Pixel brush = ColorToPixel(Brush.Color);
  // Both colours are recorded as resolved pixels, which fixes a system colour at its value during
  // this call.
  if (recording_) recording_->Add(TFloodFillOp{{x, y}, ColorToPixel(color), brush, style});
  if (border)
    Raster::FloodFillBorder(bitmap_, {x, y}, ColorToPixel(color), brush);
  else
    Raster::FloodFillSurface(bitmap_, {x, y}, ColorToPixel(color), brush);
  Changed();
}

void TCanvas::Changed() {
  if (OnChange) OnChange();
}

} // namespace RodDisplay
