/*
 * Turns a requested output size into numbers that are fit to allocate, or into an exception whose
 * text starts with the caller's own prefix. PixelSizeAt runs CheckScale before it multiplies, so
 * its arithmetic starts from a finite positive scale. CheckVectorItems is a separate bound, for
 * output that is not made of pixels.
 */
#include <RodDisplay/platform/qtdraw/OutputLimits.h>

#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <cmath>
#include <cstdio>

namespace RodDisplay {

namespace {

std::string Text(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// A pixel count as a whole number while it reads as one, far beyond that in exponent form.
std::string Pixels(double count) {
  return count < 1e15 ? Text("%.0f", count) : Text("%.3g", count);
}

} // namespace

void CheckScale(double scale, const std::string& what) {
  const std::string shown = "scale " + Text("%g", scale);
  // The order picks the message: NaN and minus infinity would also fail the last test, but are
  // named here for what they are.
  if (std::isnan(scale)) throw Exception(what + ": " + shown + " is not a number");
  if (std::isinf(scale)) throw Exception(what + ": " + shown + " is not finite");
  if (!(scale > 0)) throw Exception(what + ": " + shown + " is not above 0");
}

QSize PixelSizeAt(TSize size, double scale, const std::string& what) {
  CheckScale(scale, what);
  if (size.Width <= 0 || size.Height <= 0)
    throw Exception(what + ": the picture is empty (" + std::to_string(size.Width) + " x " +
                    std::to_string(size.Height) + " pixels)");
  // In doubles: a finite scale of a 32-bit size may reach far beyond any integer.
  const double width = std::ceil(size.Width * scale), height = std::ceil(size.Height * scale);
  // Exactly 2^28 passes, as 16384 x 16384 does; 20000 x 20000 is refused. A product that overflows
  // to infinity is refused too.
  if (!(width * height <= static_cast<double>(TBitmap::MaxPixels)))
    throw Exception(what + ": the picture would be " + Pixels(width) + " x " + Pixels(height) +
                    " pixels, more than the " + std::to_string(TBitmap::MaxPixels) +
                    " a picture may hold");
  // The casts fit: each side was rounded up to at least 1, so neither can exceed the bound on
  // their product.
  return {static_cast<int>(width), static_cast<int>(height)};
}

void CheckVectorItems(int64_t items, const std::string& what) {
  if (items > MaxVectorItems)
    throw Exception(what + ": the drawing would hold " + std::to_string(items) +
                    " items, more than the " + std::to_string(MaxVectorItems) +
                    " a vector picture may hold");
}

} // namespace RodDisplay
