/*
 * Checks the totals a plan sums to and the grouping of identical patterns. The summary tests
 * compute each total by hand from the patterns' repeats, then try trim, an empty plan and sums at
 * the edge of 64 bits. The grouping test compares three ways to the groups: the whole plan at
 * once, one group a pattern, and the streamed passes, which must agree with the first.
 */
#include <RodDisplay/plan/PlanGroups.h>

#include "plan/PlanFixture.h"
#include "support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <limits>

using namespace RodDisplay;

namespace {

TEST(PlanSummary, RodsPartsAndTheStocksFate) {
  const PlanSummary s = SmallPlan().summary();
  EXPECT_EQ(s.rodsPerStock, (std::vector<int64_t>{5, 1}));
  EXPECT_EQ(s.rods, 6);
  EXPECT_EQ(s.stockLength, 3 * 6000 + 12000 + 2 * 6000);
  EXPECT_EQ(s.pieceLength, 3 * 3350 + 10000 + 2 * 2000);
  // Offcuts: 6000 - 3410 - 30, 12000 - 10030 - 30, 6000 - 2000 - 30.
  EXPECT_EQ(s.offcut, 3 * 2560 + 1940 + 2 * 3970);
  // Each of these rods has an offcut, so its last piece is sawn off too and the kerfs equal the
  // pieces: three in the first pattern, 3 x 30 = 90 a rod.
  EXPECT_EQ(s.sawn, 3 * 90 + 60 + 2 * 30);
  EXPECT_EQ(s.pieceLength + s.offcut + s.sawn, s.stockLength);
  // 57.26... %.
  EXPECT_EQ(s.yieldTenths, 573);
  EXPECT_EQ(s.yieldPercent, 57.3);
  ASSERT_EQ(s.parts.size(), 4u);
  // Parts are told apart by name and length and come in the order they first appear, so A at 2000
  // is an entry of its own after C. A at 1200 counts 2 pieces x 3 rods = 6.
  const std::pair<std::string, int32_t> keys[] = {
      {"A", 1200}, {"B", 950}, {"C", 5000}, {"A", 2000}};
  const int64_t counts[] = {6, 3, 2, 2};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(s.parts[i].part, keys[i].first);
    EXPECT_EQ(s.parts[i].length, keys[i].second);
    EXPECT_EQ(s.parts[i].count, counts[i]);
  }
}

TEST(PlanSummary, TrimAndDecimalsInTheTotals) {
  CutPlan plan = SmallPlan();
  plan.decimals = 3;
  plan.unit = "m";
  plan.trim = 10;
  plan.kerf = 4;
  plan.stocks = {{6000, "", {}}};
  plan.patterns = {{0, {{2993, "", {}}, {2993, "", {}}}, 7}};
  // 10 + 2993 + 4 + 2993 = 6000 exactly: the trim and one kerf are sawn, nothing is left.
  const PlanSummary s = plan.summary();
  EXPECT_EQ(s.offcut, 0);
  EXPECT_EQ(s.sawn, 7 * 14);
  EXPECT_EQ(plan.formatWithUnit(static_cast<int32_t>(s.pieceLength / 7)), "5.986 m");
}

TEST(PlanSummary, AnEmptyPlanSumsToNothing) {
  const PlanSummary s = CutPlan().summary();
  EXPECT_EQ(s.rods, 0);
  EXPECT_EQ(s.yieldTenths, 0);
}

TEST(PlanSummary, TotalsPast64BitsRaiseOverflow) {
  constexpr int32_t max = std::numeric_limits<int32_t>::max();
  CutPlan plan;
  plan.stocks = {{max, "", {}}};
  // Twice (2^31 - 1)^2 is 2^63 - 2^33 + 2, which still fits in a signed 64-bit total; the third
  // pattern takes it past.
  plan.patterns.assign(2, {0, {{max, "", {}}}, max});
  EXPECT_EQ(plan.summary().stockLength, 2 * int64_t{max} * max);
  plan.patterns.push_back(plan.patterns[0]);
  EXPECT_EQ(MessageOf([&] { plan.summary(); }), "Integer overflow");
}

TEST(PlanGroups, IdenticalPatternsOnceWithTheirRods) {
  CutPlan plan;
  // Two kinds of equal length, so that otherStock differs from a by its stock index alone.
  plan.stocks = {{6000, "", {}}, {6000, "", {}}};
  const PlanPattern a{0, {{1200, "A", {}}, {800, "B", {}}}, 1};
  PlanPattern coloured = a;
  coloured.pieces[1].rgb = 0x112233;
  PlanPattern otherStock = a;
  otherStock.stock = 1;
  PlanPattern otherPart = a;
  otherPart.pieces[0].part = "C";
  PlanPattern otherOrder = a;
  std::swap(otherOrder.pieces[0], otherOrder.pieces[1]);
  PlanPattern twice = a;
  twice.repeat = 2;
  plan.patterns = {a, coloured, twice, otherStock, otherPart, otherOrder, a};

  const std::vector<PatternGroup> groups = GroupIdentical(plan);
  ASSERT_EQ(groups.size(), 5u);
  // The group holds a, twice and the last a: 1 + 2 + 1 = 4 rods. The repeat does not set patterns
  // apart; colour, stock, part name and piece order do.
  EXPECT_EQ(groups[0].first, 0u);
  EXPECT_EQ(groups[0].patterns, 3u);
  EXPECT_EQ(groups[0].rods, 4);
  const size_t firsts[] = {0, 1, 3, 4, 5};
  for (size_t g = 1; g < 5; ++g) {
    EXPECT_EQ(groups[g].first, firsts[g]);
    EXPECT_EQ(groups[g].patterns, 1u);
    EXPECT_EQ(groups[g].rods, 1);
  }
  // Nothing is merged here, so twice keeps its 2 rods to itself.
  const std::vector<PatternGroup> each = GroupEach(plan);
  ASSERT_EQ(each.size(), plan.patterns.size());
  EXPECT_EQ(each[2].rods, 2);

  // Found over passes, as a plan read a pattern at a time is grouped, the groups are the same,
  // also where every pattern's hash collides with every other's.
  for (uint64_t (*hash)(const PlanPattern&) :
       {&PatternHash, +[](const PlanPattern&) { return uint64_t{7}; }}) {
    // The passes go in order: note every pattern, compare each again under its index, then ask for
    // the groups. Equal hashes only suggest equal patterns, so the second pass must settle it;
    // with the constant hash it alone keeps the five groups apart.
    StreamedGroups streamed(hash);
    for (const PlanPattern& p : plan.patterns)
      streamed.note(p);
    ASSERT_TRUE(streamed.needsComparing());
    for (size_t i = 0; i < plan.patterns.size(); ++i)
      streamed.compare(i, plan.patterns[i]);
    ASSERT_EQ(streamed.count(), groups.size());
    std::vector<PatternGroup> found;
    // A group is given only at its first pattern, so this pass collects each group once, in plan
    // order.
    for (size_t i = 0; i < plan.patterns.size(); ++i)
      if (const std::optional<PatternGroup> group = streamed.groupAt(i, plan.patterns[i]))
        found.push_back(*group);
    ASSERT_EQ(found.size(), groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
      EXPECT_EQ(found[g].first, groups[g].first);
      EXPECT_EQ(found[g].patterns, groups[g].patterns);
      EXPECT_EQ(found[g].rods, groups[g].rods);
      // The group points at the very pattern passed to groupAt, so that pattern must outlive it.
      EXPECT_EQ(found[g].pattern, &plan.patterns[groups[g].first]);
    }
  }
}

} // namespace
