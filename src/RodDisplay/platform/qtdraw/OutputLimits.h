#pragma once
// The bounds of every output of a figure, checked before anything is made: a scale is finite
// and above 0, a picture of pixels holds at most TBitmap::MaxPixels (2^28) of them, and a vector
// picture (SVG, PDF, a printer's pages) at most MaxVectorItems drawing items, so that a hostile
// size or a rod of a million pieces is an error with its cause, not a request for gigabytes.

#include <RodDisplay/platform/graphics/Geometry.h>

#include <QSize>

#include <cstdint>
#include <string>

namespace RodDisplay {

// A vector picture's drawing items: one per control, one per recorded operation of an image and
// one per character of text. Vector pictures are written as they are painted, in memory that
// does not grow with them, so the bound is the file's size: an SVG takes about 26 bytes an item
// (a plan's rows), so this many make one of about a gigabyte, and a plan of 200,000 patterns
// fits; the reader's largest plans are refused before any file is made.
constexpr int64_t MaxVectorItems = 40'000'000;

// Raises Exception "<what>: scale <s> is not above 0" (or "is not a number", "is not finite").
void CheckScale(double scale, const std::string& what);

// The pixel size of a picture of `size` at `scale`, each side rounded up. Raises Exception
// "<what>: ..." for a bad scale, an empty size, or a picture beyond TBitmap::MaxPixels: "<what>:
// the picture would be 48100 x 6500 pixels, more than the 268435456 a picture may hold".
QSize PixelSizeAt(TSize size, double scale, const std::string& what);

// Raises Exception "<what>: the drawing would hold <n> items, more than the 40000000 a vector
// picture may hold" when `items` is above MaxVectorItems.
void CheckVectorItems(int64_t items, const std::string& what);

} // namespace RodDisplay
