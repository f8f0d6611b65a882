#include <RodDisplay/platform/qtdraw/BitmapFile.h>

#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/qtdraw/TrustedFile.h>

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImage>

namespace RodDisplay {

bool WritePng(const QImage& image, QIODevice& device) {
  // Encoded in memory first: Qt's PNG writer leaks its row buffer when the device fails under
  // it, and a PNG is far smaller than the image already held.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return false;
  return device.write(bytes) == bytes.size();
}

void SaveToPng(const TBitmap& bitmap, const std::string& path) {
  if (bitmap.Width() == 0 || bitmap.Height() == 0) CannotWrite(path, "the picture is empty");
  const QImage image(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                     bitmap.Width() * static_cast<qsizetype>(sizeof(Pixel)), QImage::Format_RGB32);
  WriteWholeFile(path, [&](QIODevice& file) { return WritePng(image, file); });
}

} // namespace RodDisplay
