#include "OrderCheck.h"

#include <RodDisplay/optimiser/Optimiser.h>

#include <gtest/gtest.h>

using namespace RodDisplay;
using namespace RodDisplay::OptimiserTesting;

namespace {

struct KnownOrder {
  const char* name;
  CutOrder order;
  int64_t cost;
};

CutOrder Order(int32_t kerf, int32_t trim, std::vector<OrderStock> stocks,
               std::vector<OrderPart> parts) {
  CutOrder o;
  o.kerf = kerf;
  o.trim = trim;
  o.stocks = std::move(stocks);
  o.parts = std::move(parts);
  return o;
}

// Optima worked out by hand; costs are rods where the stock names a cost of 1.
const std::vector<KnownOrder>& KnownOrders() {
  static const std::vector<KnownOrder> orders = {
      {"two to a rod", Order(0, 0, {{100, "", {}, 1}}, {{"A", 50, 4, {}}}), 2},
      // 49 + 2 + 49 ends at the rod's end: no cut after the last piece.
      {"last piece needs no kerf", Order(2, 0, {{100, "", {}, 1}}, {{"A", 49, 2, {}}}), 1},
      {"kerf between three", Order(2, 0, {{100, "", {}, 1}}, {{"A", 49, 3, {}}}), 2},
      {"trim takes the room", Order(0, 2, {{100, "", {}, 1}}, {{"A", 50, 2, {}}}), 2},
      // First fit decreasing opens a third rod: 4+4, 3+3+3, 3.
      {"beats first fit", Order(0, 0, {{10, "", {}, 1}}, {{"A", 4, 2, {}}, {"B", 3, 4, {}}}), 2},
      // 12 m holds two 5 m (18), a 6 m the third (10).
      {"two kinds by cost",
       Order(0, 0, {{6000, "6 m", {}, 10}, {12000, "12 m", {}, 18}}, {{"A", 5000, 3, {}}}), 28},
      {"cheap kind runs out",
       Order(0, 0, {{100, "cheap", 1, 1}, {100, "dear", {}, 3}}, {{"A", 50, 4, {}}}), 4},
      // Without costs, the least rod length: one 6000 against two 4000.
      {"cost is the length",
       Order(0, 0, {{6000, "", {}, {}}, {4000, "", {}, {}}}, {{"A", 3000, 2, {}}}), 6000},
      // 70231 of pieces and kerfs on rods holding 5998 each: 12 rods at least.
      {"workshop order",
       Order(3, 5, {{6000, "Bar", {}, 1}},
             {{"Sill", 1203, 14, {}},
              {"Jamb", 950, 20, {}},
              {"Rail", 450, 33, {}},
              {"Post", 2400, 6, {}},
              {"Peg", 120, 40, {}}}),
       12},
  };
  return orders;
}

TEST(Optimiser, ReachesTheKnownOptimumAndSaysSo) {
  for (const KnownOrder& known : KnownOrders()) {
    SCOPED_TRACE(known.name);
    const SolveResult r = Solve(known.order);
    EXPECT_EQ(r.status, SolveStatus::Optimal);
    EXPECT_EQ(r.cost, known.cost);
    EXPECT_EQ(r.costBound, known.cost);
    EXPECT_EQ(r.gap, 0);
    ExpectPlanCutsOrder(known.order, r);
  }
}

TEST(Optimiser, CountsRodsAgainstTheBoundForOneCost) {
  const SolveResult r = Solve(KnownOrders().back().order);
  EXPECT_EQ(r.rodBound, 12);
  EXPECT_EQ(r.rods, 12);
  EXPECT_GT(r.columnsGenerated + r.lpSolves, 0u);
  ASSERT_EQ(r.plan->ordered.size(), 5u);
  EXPECT_EQ(r.plan->ordered[0].part, "Sill");
  EXPECT_EQ(r.plan->ordered[0].quantity, 14);
  // Kinds of different costs have no bound in rods.
  EXPECT_FALSE(Solve(KnownOrders()[5].order).rodBound.has_value());
}

TEST(Optimiser, PrefersFewerPatternsAtTheSameCost) {
  // Six rods either way; 2 x (A A) + 4 x (B B) has two patterns, mixes need more.
  const CutOrder order = Order(0, 0, {{100, "", {}, 1}}, {{"A", 50, 4, {}}, {"B", 45, 8, {}}});
  for (const bool search : {false, true}) {
    SCOPED_TRACE(search ? "with the search for fewer patterns" : "without");
    SolveOptions options;
    options.fewerPatterns = search;
    const SolveResult r = Solve(order, options);
    EXPECT_EQ(r.rods, 6);
    EXPECT_EQ(r.distinctPatterns, 2u);
    ExpectPlanCutsOrder(order, r);
  }
}

TEST(Optimiser, RefusesAnOrderTheStockCannotHoldWithItsReasons) {
  const CutOrder tooLong = Order(0, 5, {{100, "Bar", {}, {}}}, {{"A", 96, 1, {}}});
  SolveResult r = Solve(tooLong);
  EXPECT_EQ(r.status, SolveStatus::Infeasible);
  EXPECT_FALSE(r.plan);
  EXPECT_EQ(r.reasons, std::vector<std::string>{
                           "Part 1 (A): 96 mm fits on no stock: with the trim it needs 101 mm, "
                           "the longest stock is 100 mm"});
  // The length suffices (180 of 200), but no rod holds two pieces.
  const CutOrder oneEach = Order(0, 0, {{100, "Bar", 2, {}}}, {{"A", 60, 3, {}}});
  r = Solve(oneEach);
  EXPECT_EQ(r.status, SolveStatus::Infeasible);
  EXPECT_FALSE(r.plan);
  ASSERT_EQ(r.reasons.size(), 1u);
  EXPECT_NE(r.reasons[0].find("cannot hold the order"), std::string::npos);
}

TEST(Optimiser, ACancelledSolveReturnsItsBestPlan) {
  const CutOrder order = PerfectFit(7, 300, 1002, 3, 5, 10, 50, 400).order;
  std::atomic<bool> cancel = false;
  SolveOptions options;
  options.cancel = &cancel;
  std::vector<SolveProgress> seen;
  options.progress = [&](const SolveProgress& p) {
    seen.push_back(p);
    if (p.best) cancel = true;
  };
  const SolveResult r = Solve(order, options);
  EXPECT_EQ(r.status, SolveStatus::Stopped);
  ExpectPlanCutsOrder(order, r);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().best, r.cost);
  EXPECT_LE(r.costBound, r.cost);
}

TEST(Optimiser, RunsAlikeGiveAlikePlans) {
  const CutOrder order = PerfectFit(3, 300, 1002, 3, 5, 10, 50, 400).order;
  const SolveResult a = Solve(order), b = Solve(order);
  ASSERT_TRUE(a.plan && b.plan);
  ASSERT_EQ(a.plan->patterns.size(), b.plan->patterns.size());
  for (size_t i = 0; i < a.plan->patterns.size(); ++i) {
    EXPECT_EQ(a.plan->patterns[i].repeat, b.plan->patterns[i].repeat);
    EXPECT_EQ(a.plan->patterns[i].pieces.size(), b.plan->patterns[i].pieces.size());
  }
  EXPECT_EQ(a.columnsGenerated, b.columnsGenerated);
}

} // namespace
