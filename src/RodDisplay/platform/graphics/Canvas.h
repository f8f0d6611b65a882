#pragma once
// The drawing canvas of a bitmap: pen, brush and font state and the drawing operations the
// components need, rasterised by our own code so that every pixel is exact.

#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/graphics/Font.h>
#include <RodDisplay/platform/graphics/Geometry.h>

#include <functional>
#include <string>

namespace RodDisplay {

class TRecording;

struct TPen {
  TColor Color = clBlack;
  int32_t Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

enum class TFillStyle { fsBorder, fsSurface };

class TCanvas {
public:
  explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Paints the rectangle, right and bottom edges excluded, in the brush colour; no outline.
  void FillRect(const TRect& rect);
  // Makes (x, y) the current position without drawing.
  void MoveTo(int32_t x, int32_t y);
  // Draws a line with the pen from the current position to (x, y), which becomes current.
  void LineTo(int32_t x, int32_t y);
  TPoint PenPos() const { return penPos_; }
  // Draws, with the pen, the part of the ellipse inscribed in the box (x1, y1)-(x2, y2) that runs
  // counter-clockwise on screen (y down) from the ray through (x3, y3) to the ray through (x4, y4).
  void Arc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
           int32_t y4);
  // fsBorder: paints with the brush every pixel reachable from (x, y) without crossing a pixel of
  // exactly `color`; nothing when the seed has that colour or lies outside the bitmap.
  // fsSurface: paints the region of pixels of exactly `color` connected to the seed.
  void FloodFill(int32_t x, int32_t y, TColor color, TFillStyle style);

  // The height and width in pixels of the text on one line in the canvas font.
  int32_t TextHeight(const std::string& text);
  int32_t TextWidth(const std::string& text);
  // Draws the text with its top left at (x, y) in the font and its colour, on an opaque
  // background in the brush colour.
  void TextOut(int32_t x, int32_t y, const std::string& text);

  // Called after every drawing operation (fills, lines, arcs, text), whether or not it changed
  // a pixel, so that a control can repaint; moving the pen calls nothing.
  std::function<void()> OnChange;

  // When set, every drawing call is also added to the recording, to be painted again at other
  // scales.
  void SetRecording(TRecording* recording) { recording_ = recording; }

  TBitmap& Bitmap() { return bitmap_; }

private:
  void Changed();

  TBitmap& bitmap_;
  TPoint penPos_;
  TRecording* recording_ = nullptr;
};

} // namespace RodDisplay
