#pragma once
// The loops that touch every pixel of a fill or a rectangle: searching a row for a colour,
// painting a row up to a colour in either direction, painting a row. Each comes in three builds,
// AVX-512, AVX2 and portable C++, and the best one the processor runs is picked once at load
// time. ROD_RASTER_VECTOR=portable|avx2|avx512 in the environment caps that choice, so that a
// benchmark or a bug report can see the narrower paths on any machine; tests hold all paths to
// the same pixels.
//
// The vector paths read and write whole aligned blocks of 32 or 64 bytes, masking the lanes
// outside the range, so that no store splits a cache line wherever a row begins.

#include <RodDisplay/platform/graphics/Color.h>

#include <cstddef>
#include <cstdint>

namespace RodDisplay::PixelScan {

enum class VectorPath { Portable, Avx2, Avx512 };

// Whether this build and this processor run the path. Portable is always run.
bool Runs(VectorPath path);
// The widest path the processor runs that is no wider than the one `cap` names; a null or
// unknown name caps nothing. The loops start on WidestPath(getenv("ROD_RASTER_VECTOR")).
VectorPath WidestPath(const char* cap);
// The path the loops take now.
VectorPath CurrentPath();
// Makes the loops take `path` from now on, in every thread; false, and no change, when the
// processor cannot run it.
bool UsePath(VectorPath path);
// "portable", "avx2" or "avx512", as ROD_RASTER_VECTOR spells them.
const char* PathName(VectorPath path);

// The first x in [x, end) where (row[x] == key) == equal, else end.
int32_t FindPixel(const Pixel* row, int32_t x, int32_t end, Pixel key, bool equal);

// Paints the pixels from x on up to the first x in [x, end) where (row[x] == key) == equal, and
// returns that x, else end. With `ahead` not 0, the pixels that many further on (the same
// columns some rows up or down) are fetched into the cache meanwhile: a fill that goes on row
// by row finds its next rows there, where the processor's own prefetching follows rows upward
// poorly.
int32_t PaintUntil(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal, Pixel color,
                   ptrdiff_t ahead = 0);

// Paints the pixels from x - 1 down while they are at least floor and (row[x] == key) != equal,
// and returns the last one painted, else x.
int32_t PaintBackUntil(Pixel* row, int32_t floor, int32_t x, Pixel key, bool equal, Pixel color);

// Paints [from, to).
void Paint(Pixel* from, Pixel* to, Pixel color);

} // namespace RodDisplay::PixelScan
