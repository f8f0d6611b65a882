#pragma once
// A bitmap written to a file by Qt's image writers.

#include <string>

namespace RodDisplay {

class TBitmap;

// Writes the bitmap as a PNG file; throws Exception naming the path when it cannot.
void SaveToPng(const TBitmap& bitmap, const std::string& path);

} // namespace RodDisplay
