#include <RodDisplay/platform/graphics/Bitmap.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <QImage>
#include <QString>

namespace RodDisplay {

TBitmap::TBitmap(int32_t width, int32_t height)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), RGBToPixel(clWhite)) {}

TColor TBitmap::PixelColor(int32_t x, int32_t y) const {
  if (!Contains(x, y)) throw ERangeError();
  return PixelToRGB(Row(y)[x]);
}

void TBitmap::SaveToPng(const std::string& path) const {
  QImage image(reinterpret_cast<const uchar*>(pixels_.data()), width_, height_,
               width_ * static_cast<int>(sizeof(Pixel)), QImage::Format_RGB32);
  if (width_ == 0 || height_ == 0 || !image.save(QString::fromStdString(path), "PNG"))
    throw Exception("Cannot write the picture " + path);
}

} // namespace RodDisplay
