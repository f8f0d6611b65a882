/*
 * Sizes a bitmap's pixel storage, refusing more than MaxPixels before anything is allocated, and
 * reads single pixels back as colours.
 */
#include <RodDisplay/platform/graphics/Bitmap.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <string>

namespace RodDisplay {

namespace {
size_t PixelCount(int32_t width, int32_t height) {
  // Widened before multiplying: in 32 bits, 65536 x 65536 would overflow and could slip past the
  // limit.
  const int64_t pixels = int64_t{width} * height;
  if (pixels > TBitmap::MaxPixels) throw EPictureTooLarge(width, height);
  return static_cast<size_t>(pixels);
}
} // namespace

EPictureTooLarge::EPictureTooLarge(int32_t width, int32_t height)
    : Exception("Picture too large: " + std::to_string(width) + " x " + std::to_string(height) +
                " pixels, more than the " + std::to_string(TBitmap::MaxPixels) +
                " a picture may hold") {}

TBitmap::TBitmap(int32_t width, int32_t height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(PixelCount(width_, height_), RGBToPixel(clWhite)) {}

void TBitmap::Reshape(int32_t width, int32_t height) {
  const int32_t w = width > 0 ? width : 0;
  const int32_t h = height > 0 ? height : 0;
  // The limit check and the resize can both throw, so the size fields change only afterwards and
  // keep matching the storage.
  pixels_.resize(PixelCount(w, h));
  width_ = w;
  height_ = h;
}

TColor TBitmap::PixelColor(int32_t x, int32_t y) const {
  if (!Contains(x, y)) throw ERangeError();
  return PixelToRGB(Row(y)[x]);
}

} // namespace RodDisplay
