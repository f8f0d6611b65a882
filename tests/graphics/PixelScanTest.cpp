// The pixel loops that the processor's vector instructions run must give the portable loops'
// answers: on random rows of long and short runs, from any start, up to any end.

#include "PixelArt.h"

#include <RodDisplay/platform/graphics/PixelScan.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace RodDisplay;

namespace {

// Whether the loops run with AVX2 here; elsewhere they are the portable loops themselves.
bool HasVectorLoops() {
#if defined(__x86_64__) || defined(__i386__)
  return __builtin_cpu_supports("avx2") != 0;
#else
  return false;
#endif
}

TEST(PixelScanTest, VectorLoopsAgreeWithThePortableOnes) {
  if (!HasVectorLoops()) GTEST_SKIP() << "no AVX2 here: the loops are the portable ones";
  std::mt19937 random(5);
  auto pick = [&](int32_t lowest, int32_t highest) {
    return std::uniform_int_distribution<int32_t>(lowest, highest)(random);
  };
  const Pixel colours[] = {kWhite, kBlack, kRed};
  for (int round = 0; round < 3000; ++round) {
    // Runs of one colour up to a few hundred pixels long, so that whole blocks pass and stop.
    std::vector<Pixel> row(static_cast<size_t>(pick(0, 400)));
    for (size_t x = 0; x < row.size();) {
      const auto length = static_cast<size_t>(pick(1, round % 2 == 0 ? 300 : 6));
      const Pixel colour = colours[pick(0, 2)];
      for (size_t k = 0; k < length && x < row.size(); ++k)
        row[x++] = colour;
    }
    const auto width = static_cast<int32_t>(row.size());
    const int32_t start = pick(0, width);
    const int32_t end = pick(start, width);
    const Pixel key = colours[pick(0, 2)];
    const bool equal = pick(0, 1) == 1;

    ASSERT_EQ(PixelScan::FindPixel(row.data(), start, end, key, equal),
              PixelScan::FindPixelPortable(row.data(), start, end, key, equal))
        << "round " << round;
    std::vector<Pixel> portable = row;
    const int32_t stop = PixelScan::PaintUntil(row.data(), start, end, key, equal, kBlue);
    ASSERT_EQ(stop, PixelScan::PaintUntilPortable(portable.data(), start, end, key, equal, kBlue))
        << "round " << round;
    ASSERT_EQ(row, portable) << "round " << round;
  }
}

} // namespace
