// Orders whose optimum is known by how they are made: rods cut into pieces that fill them exactly.

#include "OrderCheck.h"

#include <gtest/gtest.h>

using namespace RodDisplay;
using namespace RodDisplay::OptimiserTesting;

namespace {

// The order is what it claims: at least the pieces asked for, at most a rod's worth more, and
// they and their kerfs fill the rods exactly.
void ExpectOptimum(const GeneratedOrder& g, int64_t pieces) {
  ASSERT_GE(g.order.pieceCount(), pieces);
  ASSERT_LT(g.order.pieceCount(), pieces + 40);
  int64_t widths = 0;
  for (const OrderPart& p : g.order.parts)
    widths += int64_t{p.quantity} * (p.length + g.order.kerf);
  ASSERT_EQ(widths, g.rods * g.order.capacity(0));
  const SolveResult r = Solve(g.order);
  EXPECT_EQ(r.status, SolveStatus::Optimal) << r.rods << " rods, bound " << *r.rodBound;
  EXPECT_EQ(r.rods, g.rods);
  EXPECT_EQ(r.rodBound, g.rods);
  ExpectPlanCutsOrder(g.order, r);
}

TEST(GeneratedOrders, PerfectFitsReachTheirRods) {
  for (const int32_t pieces : {40, 120, 500, 1000}) {
    SCOPED_TRACE(pieces);
    // Kerf 3 and trim 5 on 1002: each rod holds 1000 of widths.
    ExpectOptimum(PerfectFit(pieces, pieces, 1002, 3, 5, 10, 50, 400), pieces);
  }
  // Any width at all, on a rod of 150 without kerf.
  ExpectOptimum(PerfectFit(11, 120, 150, 0, 0, 1, 20, 100), 120);
}

TEST(GeneratedOrders, TripletsReachTheirRods) {
  for (const int32_t triplets : {20, 333}) {
    SCOPED_TRACE(triplets);
    ExpectOptimum(Triplets(triplets, triplets, 1000, 0, 0), 3 * triplets);
  }
  // Kerfs between the three and a trim.
  ExpectOptimum(Triplets(5, 60, 1000, 3, 4), 180);
}

} // namespace
