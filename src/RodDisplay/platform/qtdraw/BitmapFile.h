#pragma once
// Bitmaps and images written as PNG by Qt's image writers.

#include <string>

class QImage;
class QIODevice;

namespace RodDisplay {

class TBitmap;

// Writes the bitmap as a PNG file, whole or not at all (TrustedFile.h); raises Exception
// "Cannot write <path>: <reason>" when it cannot.
void SaveToPng(const TBitmap& bitmap, const std::string& path);

// Writes the image to the device as a PNG; false when it could not be made or the device took
// less than all of it.
bool WritePng(const QImage& image, QIODevice& device);

} // namespace RodDisplay
