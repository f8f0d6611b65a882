/*
 * Checks the arithmetic of cutting a single rod and the printing of lengths. A table of rods is
 * turned into one-pattern plans, each validated and then asked for its needed length, saw
 * positions, piece spans and offcut. Other tests take the sums to the 32-bit limit and use indices
 * outside the plan, comparing errors by their message. The last ones format whole steps as decimal
 * text, with and without a unit.
 */
#include <RodDisplay/plan/CutPlan.h>

#include "support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <limits>

using namespace RodDisplay;

namespace {

// All lengths are whole steps, with decimals saying how many digits follow the point, and
// positions count from the rod's start, trim included. The needed length is the trim, the pieces
// and the kerfs between them, without the cut after the last piece: 4 x 1200 + 3 x 3 = 4809 in the
// first case.
struct RodCase {
  const char* name;
  int decimals;
  int32_t kerf;
  int32_t trim;
  int32_t stock;
  std::vector<int32_t> pieces;
  int32_t needed;
  std::vector<int32_t> cuts;
  std::vector<std::pair<int32_t, int32_t>> spans;
  int32_t offcut;
};

CutPlan OneRod(const RodCase& c) {
  CutPlan plan;
  plan.decimals = c.decimals;
  plan.kerf = c.kerf;
  plan.trim = c.trim;
  plan.stocks = {{c.stock, "stock", {}}};
  PlanPattern pattern;
  for (int32_t length : c.pieces)
    pattern.pieces.push_back({length, "", {}});
  plan.patterns = {pattern};
  return plan;
}

// A last cut is made only if something is left. In the first case it ends at 4809 + 3 = 4812 and
// leaves 6000 - 4812 = 1188. With tenths, 9982 of 10000 leaves 18, less than the kerf of 32, so
// the cut stops at the rod's end, 10000, and the offcut is 0, not negative.
const RodCase kRods[] = {
    // The saw is set to the far side of each kerf: 1200 + 3, twice that, ...
    {"kerf between and after",
     0,
     3,
     0,
     6000,
     {1200, 1200, 1200, 1200},
     4809,
     {1203, 2406, 3609, 4812},
     {{0, 1200}, {1203, 2403}, {2406, 3606}, {3609, 4809}},
     1188},
    {"trim, and an exact fit needs no last cut",
     0,
     5,
     10,
     1000,
     {490, 495},
     1000,
     {10, 505},
     {{10, 500}, {505, 1000}},
     0},
    {"a rest narrower than the kerf is sawn away",
     1,
     32,
     0,
     10000,
     {4980, 4970},
     9982,
     {5012, 10000},
     {{0, 4980}, {5012, 9982}},
     0},
    {"a rest as wide as the kerf leaves nothing", 0, 4, 0, 100, {96}, 96, {100}, {{0, 96}}, 0},
    {"hundredths, trim without kerf",
     2,
     0,
     250,
     100000,
     {12345, 12345},
     24940,
     {250, 12595, 24940},
     {{250, 12595}, {12595, 24940}},
     75060},
    {"thousandths", 3, 1500, 0, 12000, {3000}, 3000, {4500}, {{0, 3000}}, 7500},
    {"one piece the whole rod", 0, 3, 0, 6000, {6000}, 6000, {}, {{0, 6000}}, 0},
    {"trim only cut before a whole-rod piece", 0, 3, 20, 6000, {5980}, 6000, {20}, {{20, 6000}}, 0},
};

TEST(PlanGeometry, CutsSpansAndOffcutsOfOneRod) {
  for (const RodCase& c : kRods) {
    SCOPED_TRACE(c.name);
    const CutPlan plan = OneRod(c);
    // The figures are only meaningful for a valid plan, so a mistake in the table stops the test
    // here.
    ASSERT_TRUE(plan.validate().empty());
    EXPECT_EQ(plan.needed(0), c.needed);
    EXPECT_EQ(plan.cutPositions(0), c.cuts);
    std::vector<std::pair<int32_t, int32_t>> spans;
    // Spans are copied into pairs so that whole vectors can be compared and printed.
    for (PlanSpan s : plan.pieceSpans(0))
      spans.emplace_back(s.from, s.to);
    EXPECT_EQ(spans, c.spans);
    EXPECT_EQ(plan.offcut(0), c.offcut);
  }
}

TEST(PlanGeometry, SumsAtTheIntegerLimit) {
  constexpr int32_t max = std::numeric_limits<int32_t>::max();
  // (max - 2) + 1 for the kerf + 1 is exactly max, the largest sum that fits. The expected fields
  // of the case stay empty since the checks below state their own values.
  CutPlan plan = OneRod({"", 0, 1, 0, max, {max - 2, 1}, 0, {}, {}, 0});
  EXPECT_EQ(plan.needed(0), max);
  EXPECT_EQ(plan.offcut(0), 0);
  EXPECT_EQ(plan.cutPositions(0), std::vector<int32_t>{max - 1});

  // One step more makes the sum max + 1, and each of the four queries must raise the error instead
  // of wrapping round.
  plan.patterns[0].pieces[1].length = 2;
  EXPECT_EQ(MessageOf([&] { plan.needed(0); }), "Integer overflow");
  EXPECT_EQ(MessageOf([&] { plan.pieceSpans(0); }), "Integer overflow");
  EXPECT_EQ(MessageOf([&] { plan.cutPositions(0); }), "Integer overflow");
  EXPECT_EQ(MessageOf([&] { plan.offcut(0); }), "Integer overflow");
}

TEST(PlanGeometry, IndicesOutsideThePlanAreRangeErrors) {
  CutPlan plan = OneRod(kRods[0]);
  EXPECT_EQ(MessageOf([&] { plan.cutPositions(1); }), "Range check error");
  EXPECT_EQ(MessageOf([&] { plan.offcut(7); }), "Range check error");
  // The pattern index is valid this time, but its stock index points past the only stock.
  plan.patterns[0].stock = 1;
  EXPECT_EQ(MessageOf([&] { plan.offcut(0); }), "Range check error");
}

TEST(PlanFormat, LengthsInEveryDecimalsWithoutTrailingZeros) {
  struct Case {
    int64_t steps;
    int decimals;
    const char* text;
  };
  // Trailing zeros go, and the point with them when nothing follows, while zeros after the point
  // are kept: -5 with two decimals is -0.05. The smallest 64-bit value is included because its
  // magnitude does not fit the signed type, so plain negation would overflow.
  const Case cases[] = {
      {0, 0, "0"},
      {1203, 0, "1203"},
      {12035, 1, "1203.5"},
      {12000, 1, "1200"},
      {12030, 2, "120.3"},
      {12003, 2, "120.03"},
      {-5, 2, "-0.05"},
      {1, 3, "0.001"},
      {1010, 3, "1.01"},
      {-1000, 3, "-1"},
      {std::numeric_limits<int32_t>::max(), 3, "2147483.647"},
      {std::numeric_limits<int32_t>::min(), 0, "-2147483648"},
      {std::numeric_limits<int64_t>::min(), 0, "-9223372036854775808"},
      {std::numeric_limits<int64_t>::min(), 3, "-9223372036854775.808"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatSteps(c.steps, c.decimals), c.text) << c.steps;
  EXPECT_EQ(MessageOf([] { FormatSteps(1, 4); }), "Range check error");
  EXPECT_EQ(MessageOf([] { FormatSteps(1, -1); }), "Range check error");
}

TEST(PlanFormat, TheUnitFollowsWhereThereIsOne) {
  CutPlan plan;
  plan.decimals = 1;
  EXPECT_EQ(plan.formatWithUnit(61205), "6120.5 mm");
  // With an empty unit the blank before it has to go as well.
  plan.unit = "";
  EXPECT_EQ(plan.formatWithUnit(61205), "6120.5");
}

} // namespace
