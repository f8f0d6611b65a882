#include <RodDisplay/platform/graphics/PixelScan.h>

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace RodDisplay::PixelScan {

// The loops that test pixels are written out with AVX2's compares and bit masks; Paint is left
// to the compiler, built twice: twice the pixels per store where AVX2 is there.
#if defined(__x86_64__) && defined(__GNUC__)
#define ROD_PIXEL_LOOP __attribute__((target_clones("avx2", "default")))
const bool HasAvx2 = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}();
#else
#define ROD_PIXEL_LOOP
#endif

// Whole blocks are tested first with plain sums and ors that compilers turn into vector
// compares; unrolling the block completely would keep them from doing so.
int32_t FindPixelPortable(const Pixel* row, int32_t x, int32_t end, Pixel key, bool equal) {
  constexpr int32_t kBlock = 32;
  if (equal) {
    for (; end - x >= kBlock; x += kBlock) {
      uint32_t matches = 0;
#pragma GCC unroll 1
      for (int32_t i = 0; i < kBlock; ++i)
        matches += row[x + i] == key;
      if (matches != 0) break;
    }
  } else {
    for (; end - x >= kBlock; x += kBlock) {
      uint32_t differences = 0;
#pragma GCC unroll 1
      for (int32_t i = 0; i < kBlock; ++i)
        differences |= row[x + i] ^ key;
      if (differences != 0) break;
    }
  }
  for (; x < end; ++x)
    if ((row[x] == key) == equal) return x;
  return end;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with AVX2: the compares of 16 pixels fold into a bit mask whose lowest set bit is the
// answer.
namespace {
__attribute__((target("avx2"))) int32_t FindPixelAvx2(const Pixel* row, int32_t x, int32_t end,
                                                      Pixel key, bool equal) {
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
  const int flip = equal ? 0 : 0xFFFF;
  for (; end - x >= 16; x += 16) {
    const auto* block = reinterpret_cast<const __m256i*>(row + x);
    const __m256i low = _mm256_cmpeq_epi32(_mm256_loadu_si256(block), keys);
    const __m256i high = _mm256_cmpeq_epi32(_mm256_loadu_si256(block + 1), keys);
    const int found = (_mm256_movemask_ps(_mm256_castsi256_ps(low)) |
                       (_mm256_movemask_ps(_mm256_castsi256_ps(high)) << 8)) ^
                      flip;
    if (found != 0) return x + __builtin_ctz(static_cast<unsigned>(found));
  }
  for (; x < end; ++x)
    if ((row[x] == key) == equal) return x;
  return end;
}
} // namespace

int32_t FindPixel(const Pixel* row, int32_t x, int32_t end, Pixel key, bool equal) {
  return HasAvx2 ? FindPixelAvx2(row, x, end, key, equal)
                 : FindPixelPortable(row, x, end, key, equal);
}
#else
int32_t FindPixel(const Pixel* row, int32_t x, int32_t end, Pixel key, bool equal) {
  return FindPixelPortable(row, x, end, key, equal);
}
#endif

ROD_PIXEL_LOOP void Paint(Pixel* from, Pixel* to, Pixel color) {
  std::fill(from, to, color);
}

// Each block is tested before it is painted, in one pass.
int32_t PaintUntilPortable(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal, Pixel color) {
  constexpr int32_t kBlock = 16;
  for (; end - x >= kBlock; x += kBlock) {
    uint32_t stops = 0;
#pragma GCC unroll 1
    for (int32_t i = 0; i < kBlock; ++i)
      stops += (row[x + i] == key) == equal;
    if (stops != 0) break;
#pragma GCC unroll 1
    for (int32_t i = 0; i < kBlock; ++i)
      row[x + i] = color;
  }
  for (; x < end && (row[x] == key) != equal; ++x)
    row[x] = color;
  return x;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The same with AVX2: the compares of a block of 32 pixels fold into one test, where the
// portable loop has to sum its lanes before it can branch.
namespace {
__attribute__((target("avx2"))) int32_t PaintUntilAvx2(Pixel* row, int32_t x, int32_t end,
                                                       Pixel key, bool equal, Pixel color) {
  const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
  const __m256i colours = _mm256_set1_epi32(static_cast<int>(color));
  const __m256i ones = _mm256_set1_epi32(-1);
  // Up to a 32-byte boundary pixel by pixel, so that no block straddles two cache lines.
  for (; x < end && (reinterpret_cast<uintptr_t>(row + x) & 31) != 0; ++x) {
    if ((row[x] == key) == equal) return x;
    row[x] = color;
  }
  for (; end - x >= 32; x += 32) {
    auto* block = reinterpret_cast<__m256i*>(row + x);
    const __m256i c0 = _mm256_cmpeq_epi32(_mm256_loadu_si256(block), keys);
    const __m256i c1 = _mm256_cmpeq_epi32(_mm256_loadu_si256(block + 1), keys);
    const __m256i c2 = _mm256_cmpeq_epi32(_mm256_loadu_si256(block + 2), keys);
    const __m256i c3 = _mm256_cmpeq_epi32(_mm256_loadu_si256(block + 3), keys);
    // Stop before a block holding any key pixel (equal) or any other pixel (not equal).
    const bool stops =
        equal ? !_mm256_testz_si256(
                    _mm256_or_si256(_mm256_or_si256(c0, c1), _mm256_or_si256(c2, c3)), ones)
              : !_mm256_testc_si256(
                    _mm256_and_si256(_mm256_and_si256(c0, c1), _mm256_and_si256(c2, c3)), ones);
    if (stops) break;
    _mm256_storeu_si256(block, colours);
    _mm256_storeu_si256(block + 1, colours);
    _mm256_storeu_si256(block + 2, colours);
    _mm256_storeu_si256(block + 3, colours);
  }
  for (; x < end && (row[x] == key) != equal; ++x)
    row[x] = color;
  return x;
}
} // namespace

int32_t PaintUntil(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal, Pixel color) {
  return HasAvx2 ? PaintUntilAvx2(row, x, end, key, equal, color)
                 : PaintUntilPortable(row, x, end, key, equal, color);
}
#else
int32_t PaintUntil(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal, Pixel color) {
  return PaintUntilPortable(row, x, end, key, equal, color);
}
#endif

} // namespace RodDisplay::PixelScan
