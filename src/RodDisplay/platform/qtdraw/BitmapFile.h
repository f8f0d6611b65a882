#pragma once
// A bitmap written to a file by Qt's image writers.

#include <string>

namespace RodDisplay {

class TBitmap;

// Writes the bitmap as a PNG file, whole or not at all (TrustedFile.h); raises Exception
// "Cannot write <path>: <reason>" when it cannot.
void SaveToPng(const TBitmap& bitmap, const std::string& path);

} // namespace RodDisplay
