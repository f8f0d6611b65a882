// The pixel loops with AVX-512: 16 pixels to a register, one cache line. Every block is read and
// written at an aligned address; the lanes outside the range are masked off, so they are
// neither loaded (no fault) nor stored, and a run of any length costs no pixel-by-pixel loop.
// Runs of four blocks test their compares together before they are stored.

#include <RodDisplay/platform/graphics/PixelLoops.h>

#if ROD_PIXEL_VECTORS

#include <immintrin.h>

#define ROD_AVX512 __attribute__((target("avx512f")))

namespace RodDisplay::PixelScan {

namespace {

constexpr int32_t kLanes = 16;
constexpr uintptr_t kBlockBytes = kLanes * sizeof(Pixel);

// How far into its aligned block the pixel lies, in pixels.
int32_t Lead(const Pixel* pixel) {
  return static_cast<int32_t>((reinterpret_cast<uintptr_t>(pixel) & (kBlockBytes - 1)) /
                              sizeof(Pixel));
}

template <class P> P* AlignedDown(P* pixel) {
  return reinterpret_cast<P*>(reinterpret_cast<uintptr_t>(pixel) & ~(kBlockBytes - 1));
}

// Lanes [low, high) of a block, both clamped to [0, 16].
ROD_AVX512 inline __mmask16 Lanes(int32_t low, int32_t high) {
  uint32_t lanes = 0xFFFFu;
  if (low > 0) lanes &= 0xFFFFu << low;
  if (high < kLanes) lanes &= high > 0 ? (1u << high) - 1 : 0u;
  return static_cast<__mmask16>(lanes);
}

// The lanes among `lanes` whose pixel ends the scan.
template <bool Equal>
ROD_AVX512 inline __mmask16 Stops(__mmask16 lanes, __m512i pixels, __m512i keys) {
  return Equal ? _mm512_mask_cmpeq_epi32_mask(lanes, pixels, keys)
               : _mm512_mask_cmpneq_epi32_mask(lanes, pixels, keys);
}

template <bool Equal> ROD_AVX512 inline __mmask16 FullStops(__m512i pixels, __m512i keys) {
  return Equal ? _mm512_cmpeq_epi32_mask(pixels, keys) : _mm512_cmpneq_epi32_mask(pixels, keys);
}

ROD_AVX512 inline int32_t Lowest(__mmask16 mask) {
  return __builtin_ctz(static_cast<unsigned>(mask));
}

ROD_AVX512 inline int32_t Highest(__mmask16 mask) {
  return 31 - __builtin_clz(static_cast<unsigned>(mask));
}

template <bool Equal> ROD_AVX512 int32_t Find(const Pixel* row, int32_t x, int32_t end, Pixel key) {
  if (x >= end) return end;
  const __m512i keys = _mm512_set1_epi32(static_cast<int>(key));
  // `at` is the row index of the current block's first lane, which may lie before the row.
  const int32_t lead = Lead(row + x);
  int32_t at = x - lead;
  const Pixel* block = AlignedDown(row + x);
  {
    const __mmask16 lanes = Lanes(lead, end - at);
    const __mmask16 stops = Stops<Equal>(lanes, _mm512_maskz_load_epi32(lanes, block), keys);
    if (stops != 0) return at + Lowest(stops);
    at += kLanes;
    block += kLanes;
  }
  for (; end - at >= 4 * kLanes; at += 4 * kLanes, block += 4 * kLanes) {
    const __mmask16 s0 = FullStops<Equal>(_mm512_load_si512(block), keys);
    const __mmask16 s1 = FullStops<Equal>(_mm512_load_si512(block + kLanes), keys);
    const __mmask16 s2 = FullStops<Equal>(_mm512_load_si512(block + 2 * kLanes), keys);
    const __mmask16 s3 = FullStops<Equal>(_mm512_load_si512(block + 3 * kLanes), keys);
    if ((s0 | s1 | s2 | s3) != 0) break;
  }
  for (; at < end; at += kLanes, block += kLanes) {
    const __mmask16 lanes = Lanes(0, end - at);
    const __mmask16 stops = Stops<Equal>(lanes, _mm512_maskz_load_epi32(lanes, block), keys);
    if (stops != 0) return at + Lowest(stops);
  }
  return end;
}

// Paints the lanes of one block from `lanes` that come before the first stop; returns the stop's
// lane, or 16 when there is none.
template <bool Equal>
ROD_AVX512 inline int32_t PaintBlock(Pixel* block, __mmask16 lanes, __m512i keys, __m512i colours,
                                     ptrdiff_t ahead) {
  if (ahead != 0) FetchAhead(block, ahead);
  const __mmask16 stops = Stops<Equal>(lanes, _mm512_maskz_load_epi32(lanes, block), keys);
  if (stops == 0) {
    _mm512_mask_store_epi32(block, lanes, colours);
    return kLanes;
  }
  const int32_t stop = Lowest(stops);
  _mm512_mask_store_epi32(block, lanes & static_cast<__mmask16>((1u << stop) - 1), colours);
  return stop;
}

template <bool Equal>
ROD_AVX512 int32_t PaintUntil(Pixel* row, int32_t x, int32_t end, Pixel key, Pixel color,
                              ptrdiff_t ahead) {
  if (x >= end) return end;
  const __m512i keys = _mm512_set1_epi32(static_cast<int>(key));
  const __m512i colours = _mm512_set1_epi32(static_cast<int>(color));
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
    if (ahead != 0)
      for (int32_t line = 0; line < 4; ++line)
        FetchAhead(block + line * kLanes, ahead);
    const __mmask16 s0 = FullStops<Equal>(_mm512_load_si512(block), keys);
    const __mmask16 s1 = FullStops<Equal>(_mm512_load_si512(block + kLanes), keys);
    const __mmask16 s2 = FullStops<Equal>(_mm512_load_si512(block + 2 * kLanes), keys);
    const __mmask16 s3 = FullStops<Equal>(_mm512_load_si512(block + 3 * kLanes), keys);
    if ((s0 | s1 | s2 | s3) != 0) break;
    _mm512_store_si512(block, colours);
    _mm512_store_si512(block + kLanes, colours);
    _mm512_store_si512(block + 2 * kLanes, colours);
    _mm512_store_si512(block + 3 * kLanes, colours);
  }
  for (; at < end; at += kLanes, block += kLanes) {
    const int32_t stop = PaintBlock<Equal>(block, Lanes(0, end - at), keys, colours, ahead);
    if (stop < kLanes) return at + stop;
  }
  return end;
}

template <bool Equal>
ROD_AVX512 int32_t PaintBackUntil(Pixel* row, int32_t floor, int32_t x, Pixel key, Pixel color) {
  if (x <= floor) return x;
  const __m512i keys = _mm512_set1_epi32(static_cast<int>(key));
  const __m512i colours = _mm512_set1_epi32(static_cast<int>(color));
  // Block by block down from the one holding pixel x - 1.
  int32_t at = x - 1 - Lead(row + x - 1);
  Pixel* block = AlignedDown(row + x - 1);
  for (int32_t high = x - at;; at -= kLanes, block -= kLanes, high = kLanes) {
    const __mmask16 lanes = Lanes(floor - at, high);
    const __mmask16 stops = Stops<Equal>(lanes, _mm512_maskz_load_epi32(lanes, block), keys);
    if (stops != 0) {
      const int32_t stop = Highest(stops);
      _mm512_mask_store_epi32(block, lanes & static_cast<__mmask16>(~((2u << stop) - 1)), colours);
      return at + stop + 1;
    }
    _mm512_mask_store_epi32(block, lanes, colours);
    if (at <= floor) return floor;
  }
}

ROD_AVX512 int32_t FindPixelAvx512(const Pixel* row, int32_t x, int32_t end, Pixel key,
                                   bool equal) {
  return equal ? Find<true>(row, x, end, key) : Find<false>(row, x, end, key);
}

ROD_AVX512 int32_t PaintUntilAvx512(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal,
                                    Pixel color, ptrdiff_t ahead) {
  return equal ? PaintUntil<true>(row, x, end, key, color, ahead)
               : PaintUntil<false>(row, x, end, key, color, ahead);
}

ROD_AVX512 int32_t PaintBackUntilAvx512(Pixel* row, int32_t floor, int32_t x, Pixel key, bool equal,
                                        Pixel color) {
  return equal ? PaintBackUntil<true>(row, floor, x, key, color)
               : PaintBackUntil<false>(row, floor, x, key, color);
}

ROD_AVX512 void PaintAvx512(Pixel* from, Pixel* to, Pixel color) {
  if (from >= to) return;
  const __m512i colours = _mm512_set1_epi32(static_cast<int>(color));
  const int32_t lead = Lead(from);
  Pixel* block = AlignedDown(from);
  // Pixels left from the current block's first lane on.
  ptrdiff_t left = (to - from) + lead;
  _mm512_mask_store_epi32(block, Lanes(lead, left > kLanes ? kLanes : static_cast<int32_t>(left)),
                          colours);
  block += kLanes;
  left -= kLanes;
  for (; left >= 4 * kLanes; left -= 4 * kLanes, block += 4 * kLanes) {
    _mm512_store_si512(block, colours);
    _mm512_store_si512(block + kLanes, colours);
    _mm512_store_si512(block + 2 * kLanes, colours);
    _mm512_store_si512(block + 3 * kLanes, colours);
  }
  for (; left >= kLanes; left -= kLanes, block += kLanes)
    _mm512_store_si512(block, colours);
  if (left > 0) _mm512_mask_store_epi32(block, Lanes(0, static_cast<int32_t>(left)), colours);
}

} // namespace

const Loops Avx512Loops{FindPixelAvx512, PaintUntilAvx512, PaintBackUntilAvx512, PaintAvx512};

} // namespace RodDisplay::PixelScan

#endif
