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

TEST(GeneratedOrders, PartsOfOneLengthSolveAsOneAndKeepTheirNames) {
  // A thousand pieces listed one by one, each under a name of its own, some coloured.
  const GeneratedOrder g = PerfectFit(13, 1000, 1002, 3, 5, 10, 50, 400);
  CutOrder singles = g.order;
  singles.parts.clear();
  for (const OrderPart& part : g.order.parts)
    for (int32_t n = 0; n < part.quantity; ++n) {
      const uint32_t index = static_cast<uint32_t>(singles.parts.size());
      singles.parts.push_back({"Piece " + std::to_string(index + 1), part.length, 1,
                               index % 3 ? std::nullopt : std::optional(index)});
    }
  const SolveResult merged = Solve(g.order), single = Solve(singles);
  EXPECT_EQ(single.status, SolveStatus::Optimal);
  EXPECT_EQ(single.rods, g.rods);
  // The same problem underneath: as many patterns priced and programs solved.
  EXPECT_EQ(single.columnsGenerated, merged.columnsGenerated);
  EXPECT_EQ(single.lpSolves, merged.lpSolves);
  ExpectPlanCutsOrder(singles, single);
  ASSERT_EQ(single.plan->ordered.size(), singles.parts.size());
  EXPECT_EQ(single.plan->ordered[41].part, "Piece 42");
  for (const PlanPattern& pattern : single.plan->patterns)
    for (const PlanPiece& piece : pattern.pieces) {
      const OrderPart& part = singles.parts[std::stoul(piece.part.substr(6)) - 1];
      EXPECT_EQ(piece.rgb, part.rgb) << piece.part;
    }
}

} // namespace
