#include "ReplaceReference.h"

#include <algorithm>

namespace RodDisplay::Bench {

namespace {

// std::replace is inlined into each, and so vectorised for each one's instructions: masked
// stores with AVX2 and AVX-512, one pixel at a time for the baseline.
void ReplaceBaseline(Pixel* from, Pixel* to, Pixel old, Pixel by) {
  std::replace(from, to, old, by);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void ReplaceAvx2(Pixel* from, Pixel* to, Pixel old, Pixel by) {
  std::replace(from, to, old, by);
}

__attribute__((target("avx512f"))) void ReplaceAvx512(Pixel* from, Pixel* to, Pixel old, Pixel by) {
  std::replace(from, to, old, by);
}
#endif

} // namespace

void ReplaceBuiltFor(PixelScan::VectorPath path, Pixel* from, Pixel* to, Pixel old, Pixel by) {
#if defined(__x86_64__) && defined(__GNUC__)
  if (path == PixelScan::VectorPath::Avx512) return ReplaceAvx512(from, to, old, by);
  if (path == PixelScan::VectorPath::Avx2) return ReplaceAvx2(from, to, old, by);
#endif
  ReplaceBaseline(from, to, old, by);
}

} // namespace RodDisplay::Bench
