#include <RodDisplay/platform/qtdraw/BitmapFile.h>

#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QImage>
#include <QString>

namespace RodDisplay {

void SaveToPng(const TBitmap& bitmap, const std::string& path) {
  const QImage image(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                     bitmap.Width() * static_cast<qsizetype>(sizeof(Pixel)), QImage::Format_RGB32);
  if (bitmap.Width() == 0 || bitmap.Height() == 0 ||
      !image.save(QString::fromStdString(path), "PNG"))
    throw Exception("Cannot write the picture " + path);
}

} // namespace RodDisplay
