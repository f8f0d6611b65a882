/*
 * Compares pictures while forgiving edges that shift by up to a pixel, and saves images as PNG.
 * WithinAPixel brings both pictures to one format, demands equal sizes, then runs FindOutlier in
 * each direction; `why` is written only on failure.
 */
#include "support/PictureCompare.h"

#include <QColor>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

int Distance(QRgb a, QRgb b) {
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                   std::abs(qBlue(a) - qBlue(b))});
}

// The first pixel of `a` that is not close to any pixel of the 3 x 3 around its place in `b`.
bool FindOutlier(const QImage& a, const QImage& b, int tolerance, std::string& why) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb pixel = a.pixel(x, y);
      int nearest = 255;
      // The window is cut off at the picture's borders, so a corner pixel has at most 4
      // candidates, not 9.
      for (int ny = std::max(0, y - 1); ny <= std::min(b.height() - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(b.width() - 1, x + 1); ++nx)
          nearest = std::min(nearest, Distance(pixel, b.pixel(nx, ny)));
      if (nearest > tolerance) {
        why = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
              QColor(pixel).name().toStdString() + ", nothing like it nearby";
        return true;
      }
    }
  return false;
}

} // namespace

QImage ToQImage(const TBitmap& bitmap) {
  // This QImage only borrows the bitmap's memory; the copy owns its pixels, so the result may
  // outlive the bitmap.
  return QImage(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                bitmap.Width() * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32)
      .copy();
}

bool WithinAPixel(const QImage& actual, const QImage& expected, std::string& why, int tolerance) {
  const QImage a = actual.convertToFormat(QImage::Format_RGB32);
  const QImage b = expected.convertToFormat(QImage::Format_RGB32);
  if (a.size() != b.size()) {
    why = "the sizes differ";
    return false;
  }
  std::string which;
  if (FindOutlier(a, b, tolerance, which)) {
    why = "painted " + which;
    return false;
  }
  // The reverse pass finds what is missing: if a one-pixel line was not painted, the painted
  // background still matches background beside the line, and only the line's own pixels lack a
  // counterpart.
  if (FindOutlier(b, a, tolerance, which)) {
    why = "expected " + which;
    return false;
  }
  return true;
}

std::string SaveTestImage(const QImage& image, const std::string& name) {
  std::filesystem::create_directories(ROD_TEST_OUTPUT_DIR);
  std::string path = std::string(ROD_TEST_OUTPUT_DIR) + "/" + name + ".png";
  image.save(QString::fromStdString(path), "PNG");
  return path;
}
