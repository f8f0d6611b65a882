// The pixel loops with AVX2: 8 pixels to a register, half a cache line. Every block is read and
// written at an aligned address; the lanes outside the range are masked off (the masked loads
// and stores touch no memory there), so a run of any length costs no pixel-by-pixel loop. Runs
// of four blocks test their compares together before they are stored.

#include <RodDisplay/platform/graphics/PixelLoops.h>

#if ROD_PIXEL_VECTORS

#include <immintrin.h>

#define ROD_AVX2 __attribute__((target("avx2")))

namespace RodDisplay::PixelScan {

namespace {

constexpr int32_t kLanes = 8;
constexpr uintptr_t kBlockBytes = kLanes * sizeof(Pixel);

int32_t Lead(const Pixel* pixel) {
  return static_cast<int32_t>((reinterpret_cast<uintptr_t>(pixel) & (kBlockBytes - 1)) /
                              sizeof(Pixel));
}

template <class P> P* AlignedDown(P* pixel) {
  return reinterpret_cast<P*>(reinterpret_cast<uintptr_t>(pixel) & ~(kBlockBytes - 1));
}

ROD_AVX2 inline __m256i LaneNumbers() {
  return _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
}

// All ones in lanes [low, high) of a block, whatever the range of low and high.
ROD_AVX2 inline __m256i Lanes(int32_t low, int32_t high) {
  const __m256i lane = LaneNumbers();
  return _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_set1_epi32(low), lane),
                             _mm256_cmpgt_epi32(_mm256_set1_epi32(high), lane));
}

ROD_AVX2 inline int Bits(__m256i mask) {
  return _mm256_movemask_ps(_mm256_castsi256_ps(mask));
}

// The lanes among `lanes` whose pixel ends the scan, as bits.
template <bool Equal> ROD_AVX2 inline int Stops(__m256i lanes, __m256i pixels, __m256i keys) {
  const __m256i equal = _mm256_cmpeq_epi32(pixels, keys);
  return Equal ? Bits(_mm256_and_si256(lanes, equal)) : Bits(_mm256_andnot_si256(equal, lanes));
}

ROD_AVX2 inline __m256i Load(__m256i lanes, const Pixel* block) {
  return _mm256_maskload_epi32(reinterpret_cast<const int*>(block), lanes);
}

ROD_AVX2 inline void Store(Pixel* block, __m256i lanes, __m256i colours) {
  _mm256_maskstore_epi32(reinterpret_cast<int*>(block), lanes, colours);
}

// Whether any of four full blocks holds a pixel that ends the scan.
template <bool Equal> ROD_AVX2 inline bool AnyStops(const Pixel* block, __m256i keys) {
  const auto* blocks = reinterpret_cast<const __m256i*>(block);
  const __m256i c0 = _mm256_cmpeq_epi32(_mm256_load_si256(blocks), keys);
  const __m256i c1 = _mm256_cmpeq_epi32(_mm256_load_si256(blocks + 1), keys);
  const __m256i c2 = _mm256_cmpeq_epi32(_mm256_load_si256(blocks + 2), keys);
  const __m256i c3 = _mm256_cmpeq_epi32(_mm256_load_si256(blocks + 3), keys);
  const __m256i ones = _mm256_set1_epi32(-1);
  if (Equal)
    return !_mm256_testz_si256(_mm256_or_si256(_mm256_or_si256(c0, c1), _mm256_or_si256(c2, c3)),
                               ones);
  return !_mm256_testc_si256(_mm256_and_si256(_mm256_and_si256(c0, c1), _mm256_and_si256(c2, c3)),
                             ones);
}

ROD_AVX2 inline void StoreFour(Pixel* block, __m256i colours) {
  auto* blocks = reinterpret_cast<__m256i*>(block);
  _mm256_store_si256(blocks, colours);
  _mm256_store_si256(blocks + 1, colours);
  _mm256_store_si256(blocks + 2, colours);
  _mm256_store_si256(blocks + 3, colours);
}

template <bool Equal> ROD_AVX2 int32_t Find(const Pixel* row, int32_t x, int32_t end, Pixel key) {
  if (x >= end) return end;
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
  // `at` is the row index of the current block's first lane, which may lie before the row.
  const int32_t lead = Lead(row + x);
  int32_t at = x - lead;
  const Pixel* block = AlignedDown(row + x);
  {
    const __m256i lanes = Lanes(lead, end - at);
    const int stops = Stops<Equal>(lanes, Load(lanes, block), keys);
    if (stops != 0) return at + __builtin_ctz(static_cast<unsigned>(stops));
    at += kLanes;
    block += kLanes;
  }
  for (; end - at >= 4 * kLanes && !AnyStops<Equal>(block, keys);
       at += 4 * kLanes, block += 4 * kLanes) {
  }
  for (; at < end; at += kLanes, block += kLanes) {
    const __m256i lanes = Lanes(0, end - at);
    const int stops = Stops<Equal>(lanes, Load(lanes, block), keys);
    if (stops != 0) return at + __builtin_ctz(static_cast<unsigned>(stops));
  }
  return end;
}

// Paints the lanes of one block from `lanes` that come before the first stop; returns the stop's
// lane, or 8 when there is none.
template <bool Equal>
ROD_AVX2 inline int32_t PaintBlock(Pixel* block, __m256i lanes, __m256i keys, __m256i colours,
                                   ptrdiff_t ahead) {
  if (ahead != 0) FetchAhead(block, ahead);
  const int stops = Stops<Equal>(lanes, Load(lanes, block), keys);
  if (stops == 0) {
    Store(block, lanes, colours);
    return kLanes;
  }
  const int32_t stop = __builtin_ctz(static_cast<unsigned>(stops));
  Store(block, _mm256_and_si256(lanes, Lanes(0, stop)), colours);
  return stop;
}

template <bool Equal>
ROD_AVX2 int32_t PaintUntil(Pixel* row, int32_t x, int32_t end, Pixel key, Pixel color,
                            ptrdiff_t ahead) {
  if (x >= end) return end;
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
  const __m256i colours = _mm256_set1_epi32(static_cast<int>(color));
  const int32_t lead = Lead(row + x);
  int32_t at = x - lead;
  Pixel* block = AlignedDown(row + x);
  {
    const int32_t stop = PaintBlock<Equal>(block, Lanes(lead, end - at), keys, colours, ahead);
    if (stop < kLanes) return at + stop;
    at += kLanes;
    block += kLanes;
  }
  for (; end - at >= 4 * kLanes; at += 4 * kLanes, block += 4 * kLanes) {
    // Four blocks are two cache lines.
    if (ahead != 0) {
      FetchAhead(block, ahead);
      FetchAhead(block + 2 * kLanes, ahead);
    }
    if (AnyStops<Equal>(block, keys)) break;
    StoreFour(block, colours);
  }
  for (; at < end; at += kLanes, block += kLanes) {
    const int32_t stop = PaintBlock<Equal>(block, Lanes(0, end - at), keys, colours, ahead);
    if (stop < kLanes) return at + stop;
  }
  return end;
}

template <bool Equal>
ROD_AVX2 int32_t PaintBackUntil(Pixel* row, int32_t floor, int32_t x, Pixel key, Pixel color) {
  if (x <= floor) return x;
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
  const __m256i colours = _mm256_set1_epi32(static_cast<int>(color));
  // Block by block down from the one holding pixel x - 1.
  int32_t at = x - 1 - Lead(row + x - 1);
  Pixel* block = AlignedDown(row + x - 1);
  for (int32_t high = x - at;; at -= kLanes, block -= kLanes, high = kLanes) {
    const __m256i lanes = Lanes(floor - at, high);
    const int stops = Stops<Equal>(lanes, Load(lanes, block), keys);
    if (stops != 0) {
      const int32_t stop = 31 - __builtin_clz(static_cast<unsigned>(stops));
      Store(block, _mm256_and_si256(lanes, Lanes(stop + 1, kLanes)), colours);
      return at + stop + 1;
    }
    Store(block, lanes, colours);
    if (at <= floor) return floor;
  }
}

ROD_AVX2 int32_t FindPixelAvx2(const Pixel* row, int32_t x, int32_t end, Pixel key, bool equal) {
  return equal ? Find<true>(row, x, end, key) : Find<false>(row, x, end, key);
}

ROD_AVX2 int32_t PaintUntilAvx2(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal,
                                Pixel color, ptrdiff_t ahead) {
  return equal ? PaintUntil<true>(row, x, end, key, color, ahead)
               : PaintUntil<false>(row, x, end, key, color, ahead);
}

ROD_AVX2 int32_t PaintBackUntilAvx2(Pixel* row, int32_t floor, int32_t x, Pixel key, bool equal,
                                    Pixel color) {
  return equal ? PaintBackUntil<true>(row, floor, x, key, color)
               : PaintBackUntil<false>(row, floor, x, key, color);
}

ROD_AVX2 void PaintAvx2(Pixel* from, Pixel* to, Pixel color) {
  if (from >= to) return;
  const __m256i colours = _mm256_set1_epi32(static_cast<int>(color));
  const int32_t lead = Lead(from);
  Pixel* block = AlignedDown(from);
  // Pixels left from the current block's first lane on.
  ptrdiff_t left = (to - from) + lead;
  Store(block, Lanes(lead, left > kLanes ? kLanes : static_cast<int32_t>(left)), colours);
  block += kLanes;
  left -= kLanes;
  for (; left >= 4 * kLanes; left -= 4 * kLanes, block += 4 * kLanes)
    StoreFour(block, colours);
  for (; left >= kLanes; left -= kLanes, block += kLanes)
    _mm256_store_si256(reinterpret_cast<__m256i*>(block), colours);
  if (left > 0) Store(block, Lanes(0, static_cast<int32_t>(left)), colours);
}

} // namespace

const Loops Avx2Loops{FindPixelAvx2, PaintUntilAvx2, PaintBackUntilAvx2, PaintAvx2};

} // namespace RodDisplay::PixelScan

#endif
