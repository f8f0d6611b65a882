// The pixel loops in plain C++, for every processor. Whole blocks are tested first with plain
// sums and ors that compilers turn into the baseline's vector compares; unrolling a block
// completely would keep them from doing so. The first few pixels are taken one by one, since in
// cluttered pictures most runs and gaps end there.

#include <RodDisplay/platform/graphics/PixelLoops.h>

#include <algorithm>

namespace RodDisplay::PixelScan {

namespace {

constexpr int32_t kNear = 8;

int32_t FindPixelPortable(const Pixel* row, int32_t x, int32_t end, Pixel key, bool equal) {
  for (const int32_t near = std::min(end, x + kNear); x < near; ++x)
    if ((row[x] == key) == equal) return x;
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

// Each block is tested before it is painted, in one pass.
int32_t PaintUntilPortable(Pixel* row, int32_t x, int32_t end, Pixel key, bool equal, Pixel color,
                           ptrdiff_t ahead) {
  if (ahead != 0) FetchAhead(row + x, ahead);
  for (const int32_t near = std::min(end, x + kNear); x < near; ++x) {
    if ((row[x] == key) == equal) return x;
    row[x] = color;
  }
  constexpr int32_t kBlock = 16;
  for (; end - x >= kBlock; x += kBlock) {
    if (ahead != 0) FetchAhead(row + x, ahead);
    uint32_t stops = 0;
#pragma GCC unroll 1
    for (int32_t i = 0; i < kBlock; ++i)
      stops += (row[x + i] == key) == equal;
    if (stops != 0) break;
#pragma GCC unroll 1
    for (int32_t i = 0; i < kBlock; ++i)
      row[x + i] = color;
  }
  if (ahead != 0 && x < end) FetchAhead(row + end - 1, ahead);
  for (; x < end && (row[x] == key) != equal; ++x)
    row[x] = color;
  return x;
}

int32_t PaintBackUntilPortable(Pixel* row, int32_t floor, int32_t x, Pixel key, bool equal,
                               Pixel color) {
  for (const int32_t near = std::max(floor, x - kNear); x > near; --x) {
    if ((row[x - 1] == key) == equal) return x;
    row[x - 1] = color;
  }
  constexpr int32_t kBlock = 16;
  for (; x - floor >= kBlock; x -= kBlock) {
    uint32_t stops = 0;
#pragma GCC unroll 1
    for (int32_t i = 1; i <= kBlock; ++i)
      stops += (row[x - i] == key) == equal;
    if (stops != 0) break;
#pragma GCC unroll 1
    for (int32_t i = 1; i <= kBlock; ++i)
      row[x - i] = color;
  }
  for (; x > floor && (row[x - 1] == key) != equal; --x)
    row[x - 1] = color;
  return x;
}

void PaintPortable(Pixel* from, Pixel* to, Pixel color) {
  std::fill(from, to, color);
}

} // namespace

const Loops PortableLoops{FindPixelPortable, PaintUntilPortable, PaintBackUntilPortable,
                          PaintPortable};

} // namespace RodDisplay::PixelScan
