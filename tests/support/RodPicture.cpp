/*
 * Draws a reference rod directly through tRod and brings Qt images into the same bitmap type, so
 * that the two can be compared pixel by pixel.
 */
#include "support/RodPicture.h"

#include <algorithm>

TBitmap DrawnRod(int32_t width, int32_t height, const TRodLengths& lengths, const RodLook& look) {
  TImage place(nullptr);
  place.SetBounds(0, 0, width, height);
  tRod rod(&place, look.rodColor, look.backColor);
  rod.ViewFromLeft = look.fromLeft;
  rod.LoadLengths(lengths);
  rod.DrawRod();
  // Copied into the result before the local rod and image are destroyed.
  return *rod.Picture();
}

TBitmap FromQImage(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  TBitmap bitmap(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y)
    std::copy_n(reinterpret_cast<const Pixel*>(rgb.constScanLine(y)), rgb.width(), bitmap.Row(y));
  return bitmap;
}

int64_t DifferingPixels(const TBitmap& seen, const TBitmap& expected) {
  int64_t differing = 0;
  // The bounds come from `seen` alone, so `expected` must be at least as large.
  for (int32_t y = 0; y < seen.Height(); ++y)
    for (int32_t x = 0; x < seen.Width(); ++x)
      differing += seen.Row(y)[x] != expected.Row(y)[x];
  return differing;
}
