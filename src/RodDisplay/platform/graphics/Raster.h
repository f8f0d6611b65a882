#pragma once
// Pixel operations on a bitmap: rectangles, pen lines, elliptical arcs and flood fills. Every
// operation is clipped to the bitmap, and coordinates may lie anywhere in the 32-bit range.

#include <RodDisplay/platform/graphics/Bitmap.h>
#include <RodDisplay/platform/graphics/Geometry.h>

#include <cstdint>

namespace RodDisplay {

namespace Raster {

// A solid pen. Each point of a line or curve is drawn as a Width x Width square covering
// x - (Width - 1) / 2 to x + Width / 2, and the same rows: for Width 2 the point and its right,
// lower and lower-right neighbours. A width below 1 counts as 1.
struct Pen {
  Pixel Color = 0xFF000000u;
  int32_t Width = 1;
};

// Paints the rectangle, right and bottom edges excluded; an empty or inverted one paints nothing.
void FillRect(TBitmap& bitmap, const TRect& rect, Pixel color);

// Draws the pen along a 4-connected path from `from` to `to`, both ends included.
void Line(TBitmap& bitmap, TPoint from, TPoint to, const Pen& pen);

// Draws the pen along part of the ellipse inscribed in the box with the opposite corners
// `corner1` and `corner2` (the ellipse touches both corner columns and both corner rows): the
// part that runs counter-clockwise on screen, y growing downward, from the ray through `start`
// to the ray through `end`, both rays leaving the ellipse's centre. Equal rays give the whole
// ellipse. The path is 4-connected and begins and ends on the pixels nearest to where the rays
// meet the ellipse, so an arc that starts at a line's end point joins that line without a gap.
void Arc(TBitmap& bitmap, TPoint corner1, TPoint corner2, TPoint start, TPoint end, const Pen& pen);

// Paints with `brush` every pixel 4-connected to the seed by a path that contains no pixel of
// exactly `border`; nothing when the seed lies outside the bitmap or has the border colour.
void FloodFillBorder(TBitmap& bitmap, TPoint seed, Pixel border, Pixel brush);

// Paints with `brush` the pixels of exactly `surface` that are 4-connected to the seed through
// pixels of that colour; nothing when the seed lies outside the bitmap or has another colour.
void FloodFillSurface(TBitmap& bitmap, TPoint seed, Pixel surface, Pixel brush);

} // namespace Raster

} // namespace RodDisplay
