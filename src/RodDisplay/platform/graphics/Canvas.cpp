#include <RodDisplay/platform/graphics/Canvas.h>

#include <RodDisplay/platform/graphics/Raster.h>
#include <RodDisplay/platform/graphics/Recording.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

namespace RodDisplay {

namespace {

// A colour as the trace shows it: the TColor value given, system colours unresolved.
std::string Hex(TColor color) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", color);
  return text;
}

std::string Numbers(std::initializer_list<int32_t> values) {
  std::string text;
  for (int32_t value : values) {
    if (!text.empty()) text += ",";
    text += std::to_string(value);
  }
  return text;
}

} // namespace

void TCanvas::FillRect(const TRect& rect) {
  if (trace_)
    Record("FillRect(" + Numbers({rect.Left, rect.Top, rect.Right, rect.Bottom}) +
           ",brush=" + Hex(Brush.Color) + ")");
  const Pixel brush = ColorToPixel(Brush.Color);
  if (recording_) recording_->Add(TFillRectOp{rect, brush});
  Raster::FillRect(bitmap_, rect, brush);
  Changed();
}

void TCanvas::MoveTo(int32_t x, int32_t y) {
  if (trace_) Record("MoveTo(" + Numbers({x, y}) + ")");
  penPos_ = {x, y};
}

void TCanvas::LineTo(int32_t x, int32_t y) {
  if (trace_)
    Record("LineTo(" + Numbers({x, y}) + ",pen=" + Hex(Pen.Color) + "/" +
           std::to_string(Pen.Width) + ")");
  const Raster::Pen pen{ColorToPixel(Pen.Color), Pen.Width};
  if (recording_) recording_->Add(TLineOp{penPos_, {x, y}, pen});
  Raster::Line(bitmap_, penPos_, {x, y}, pen);
  penPos_ = {x, y};
  Changed();
}

void TCanvas::Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                  int32_t x4, int32_t y4) {
  if (trace_) Record("Arc(" + Numbers({x1, y1, x2, y2, x3, y3, x4, y4}) + ")");
  const Raster::Pen pen{ColorToPixel(Pen.Color), Pen.Width};
  if (recording_) recording_->Add(TArcOp{{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, pen});
  Raster::Arc(bitmap_, {x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}, pen);
  Changed();
}

void TCanvas::FloodFill(int32_t x, int32_t y, TColor color, TFillStyle style) {
  const bool border = style == TFillStyle::fsBorder;
  if (trace_)
    Record("FloodFill(" + Numbers({x, y}) + (border ? ",border=" : ",surface=") + Hex(color) +
           ",brush=" + Hex(Brush.Color) + (border ? ",fsBorder)" : ",fsSurface)"));
  const Pixel brush = ColorToPixel(Brush.Color);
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

void TCanvas::Record(std::string call) {
  if (trace_) trace_->push_back(std::move(call));
}

} // namespace RodDisplay
