/*
 * Checks the yield arithmetic, its text and the choice between singular and plural. Yields are
 * computed in whole tenths of a percent from 64-bit integers, rounded half up, and only then
 * formatted, so no floating-point error can move a figure. Totals near the 64-bit limit test the
 * steps between.
 */
#include <RodDisplay/plan/PlanFigures.h>

#include "support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <limits>

using namespace RodDisplay;

namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

// 9535 of 10000 is 953.5 tenths and goes up to 954; 19049 of 20000 is 952.45 and stays 952. A
// total of 0 yields 0 instead of dividing.
TEST(PlanFigures, YieldsRoundHalfUpFromTheIntegers) {
  struct Case {
    int64_t used;
    int64_t total;
    int64_t tenths;
    const char* text;
  };
  const Case cases[] = {
      // 95.35 and 95.25 exactly, which binary doubles hold a little below.
      {9535, 10000, 954, "95.4"},
      {9525, 10000, 953, "95.3"},
      {19049, 20000, 952, "95.2"},
      {1, 3, 333, "33.3"},
      {2, 3, 667, "66.7"},
      {0, 0, 0, "0.0"},
      {0, 7, 0, "0.0"},
      {7, 7, 1000, "100.0"},
      {3, 2, 1500, "150.0"},
      // Half a tenth and a hair below it, at totals far past a double's 53 bits.
      {4'000'000'000'000'000, 8'000'000'000'000'000'000, 1, "0.1"},
      {3'999'999'999'999'999, 8'000'000'000'000'000'000, 0, "0.0"},
      // Ten times the rest would pass 64 bits.
      {kMax - 1, kMax, 1000, "100.0"},
      {kMax / 2, kMax, 500, "50.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.used) + " of " + std::to_string(c.total));
    EXPECT_EQ(YieldTenths(c.used, c.total), c.tenths);
    EXPECT_EQ(FormatTenths(c.tenths), c.text);
  }
  // Here the result itself, about 1.001 times the largest 64-bit value, cannot be held.
  EXPECT_EQ(MessageOf([] { YieldTenths(kMax / 999, 1); }), "Integer overflow");
  EXPECT_EQ(MessageOf([] { YieldTenths(-1, 10); }), "Range check error");
  EXPECT_EQ(MessageOf([] { YieldTenths(1, -10); }), "Range check error");
}

TEST(PlanFigures, CountsTakeTheWordThatFits) {
  EXPECT_EQ(CountOf(1, "rod", "rods"), "1 rod");
  EXPECT_EQ(CountOf(0, "rod", "rods"), "0 rods");
  EXPECT_EQ(CountOf(2, "stock kind", "stock kinds"), "2 stock kinds");
  // Only exactly 1 takes the singular.
  EXPECT_EQ(CountOf(-1, "rod", "rods"), "-1 rods");
}

} // namespace
