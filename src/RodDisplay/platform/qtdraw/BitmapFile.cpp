#include <RodDisplay/platform/qtdraw/BitmapFile.h>

#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/qtdraw/TrustedFile.h>

#include <QIODevice>
#include <QImage>

namespace RodDisplay {

void SaveToPng(const TBitmap& bitmap, const std::string& path) {
  if (bitmap.Width() == 0 || bitmap.Height() == 0) CannotWrite(path, "the picture is empty");
  const QImage image(reinterpret_cast<const uchar*>(bitmap.Data()), bitmap.Width(), bitmap.Height(),
                     bitmap.Width() * static_cast<qsizetype>(sizeof(Pixel)), QImage::Format_RGB32);
  WriteWholeFile(path, [&](QIODevice& file) { return image.save(&file, "PNG"); });
}

} // namespace RodDisplay
