#pragma once
// Ellipse arcs walked pixel by pixel with integers, as the rows of pixels a pen paints along
// them, kept for the shapes drawn last so that a curve repeated at many places is walked once.

#include <cstdint>
#include <vector>

namespace RodDisplay::ArcRows {

// Boxes up to this many pixels wide and high are walked with integers; their squared sizes
// stay far inside 64 bits. Larger ones, which no real layout makes, are drawn as chords.
constexpr int64_t kMaxWalkedBox = 1 << 14;

// A point relative to the box's centre in half pixels, V pointing up, so that a centre between
// pixels is exact: pixel (x, y) of the box (x1, y1)-(x2, y2) is U = 2x - (x1 + x2),
// V = (y1 + y2) - 2y. Everything below depends on the box's size and the rays' directions
// alone, never on where the box lies, so the same curve moved sideways gets the same pixels.
struct Offset {
  int64_t U = 0;
  int64_t V = 0;
};

// One row's stretch of an arc: the points (Left, Row) to (Right, Row), in pixels from the box's
// top left corner.
struct ArcRun {
  int32_t Row;
  int32_t Left;
  int32_t Right;
};

// An arc's rows, at least one, sorted by row, and the leftmost and rightmost points among them,
// so that an arc wholly inside a bitmap is seen to be so at once.
struct ArcPixels {
  std::vector<ArcRun> Rows;
  int32_t Left = 0;
  int32_t Right = 0;
};

// The pixels that a pen reaching `before` pixels left and up and `after` right and down paints
// along the counter-clockwise arc of the ellipse inscribed in a box `width` x `height` (both
// from 1 to kMaxWalkedBox), from the ray `from` to the ray `to`, by rows, from the box's top
// left corner. Valid until the next call.
const ArcPixels& CachedArcRows(int64_t width, int64_t height, Offset from, Offset to,
                               int32_t before, int32_t after);

} // namespace RodDisplay::ArcRows
