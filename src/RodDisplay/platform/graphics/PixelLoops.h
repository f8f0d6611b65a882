#pragma once
// The pixel loops of one instruction set, as a table PixelScan dispatches through. Each file
// that fills one in is built for its instruction set by function attributes alone, so nothing
// it compiles can reach a processor without that set.

#include <RodDisplay/platform/graphics/Color.h>

#include <cstddef>
#include <cstdint>

#if defined(__x86_64__) && defined(__GNUC__)
#define ROD_PIXEL_VECTORS 1
#else
#define ROD_PIXEL_VECTORS 0
#endif

namespace RodDisplay::PixelScan {

// Asks for the cache line of `pixel` moved `ahead` pixels on; a hint that never faults, and
// nothing when ahead is 0.
inline void FetchAhead(const Pixel* pixel, ptrdiff_t ahead) {
#if defined(__GNUC__)
  // In integers: the line asked for may lie outside the bitmap.
  const uintptr_t address =
      reinterpret_cast<uintptr_t>(pixel) + static_cast<uintptr_t>(ahead * sizeof(Pixel));
  __builtin_prefetch(reinterpret_cast<const void*>(address));
#else
  (void)pixel;
  (void)ahead;
#endif
}

struct Loops {
  int32_t (*FindPixel)(const Pixel* row, int32_t x, int32_t end, Pixel key, bool equal);
  int32_t (*PaintUntil)(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal, Pixel color,
                        ptrdiff_t ahead);
  int32_t (*PaintBackUntil)(Pixel* row, int32_t floor, int32_t x, Pixel key, bool equal,
                            Pixel color);
  void (*Paint)(Pixel* from, Pixel* to, Pixel color);
};

// The table of the path in use, for callers that run many loops in one operation and need not
// look it up for each.
const Loops& CurrentLoops();

extern const Loops PortableLoops;
#if ROD_PIXEL_VECTORS
extern const Loops Avx2Loops;
extern const Loops Avx512Loops;
#endif

} // namespace RodDisplay::PixelScan
