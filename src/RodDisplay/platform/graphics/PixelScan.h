#pragma once
// The loops that touch every pixel of a fill or a rectangle: searching a row for a colour,
// painting a row up to a colour, painting a row. Where the processor has AVX2 they run with it,
// picked once at load time; the portable loops serve every other processor, and tests hold the
// two to the same answers.

#include <RodDisplay/platform/graphics/Color.h>

#include <cstdint>

namespace RodDisplay::PixelScan {

// The first x in [x, end) where (row[x] == key) == equal, else end.
int32_t FindPixel(const Pixel* row, int32_t x, int32_t end, Pixel key, bool equal);
int32_t FindPixelPortable(const Pixel* row, int32_t x, int32_t end, Pixel key, bool equal);

// Paints the pixels from x on up to the first x in [x, end) where (row[x] == key) == equal, and
// returns that x, else end.
int32_t PaintUntil(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal, Pixel color);
int32_t PaintUntilPortable(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal, Pixel color);

// Paints [from, to).
void Paint(Pixel* from, Pixel* to, Pixel color);

} // namespace RodDisplay::PixelScan
