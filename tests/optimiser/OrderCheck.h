#pragma once
// What every plan the optimiser returns must be: valid, cutting exactly what was ordered, within
// the stock available.

#include <RodDisplay/optimiser/Optimiser.h>

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace RodDisplay::OptimiserTesting {

inline void ExpectPlanCutsOrder(const CutOrder& order, const SolveResult& result) {
  ASSERT_TRUE(result.plan.has_value());
  const CutPlan& plan = *result.plan;
  for (const PlanProblem& p : plan.validate())
    ADD_FAILURE() << p.message;
  std::map<std::pair<std::string, int32_t>, int64_t> wanted, cut;
  for (const OrderPart& part : order.parts)
    wanted[{part.name, part.length}] += part.quantity;
  for (const PartCount& part : plan.summary().parts)
    cut[{part.part, part.length}] += part.count;
  EXPECT_EQ(cut, wanted);
  // CutPlan::validate holds each stock kind to its count; the kinds must be the order's.
  ASSERT_EQ(plan.stocks.size(), order.stocks.size());
  for (size_t s = 0; s < order.stocks.size(); ++s) {
    EXPECT_EQ(plan.stocks[s].length, order.stocks[s].length);
    EXPECT_EQ(plan.stocks[s].available, order.stocks[s].available);
  }
  EXPECT_EQ(result.gap, result.cost - result.costBound);
}

// Rods of one stock length cut into pieces that fill each exactly, kerfs and trim included, so
// that the rods are the optimum. Equal lengths make one part.
struct GeneratedOrder {
  CutOrder order;
  int64_t rods = 0;
};

inline CutOrder OrderOf(int32_t stock, int32_t kerf, int32_t trim,
                        const std::map<int32_t, int32_t>& pieces) {
  CutOrder order;
  order.kerf = kerf;
  order.trim = trim;
  order.stocks = {{stock, "Bar", {}, {}}};
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
    order.parts.push_back({"P" + std::to_string(it->first), it->first, it->second, {}});
  return order;
}

// Each rod cut at random into pieces whose widths (length + kerf) are multiples of grain between
// minWidth and maxWidth, the last one what is left; the rod's capacity (stock - trim + kerf) must
// be a multiple of grain.
inline GeneratedOrder PerfectFit(uint32_t seed, int32_t pieces, int32_t stock, int32_t kerf,
                                 int32_t trim, int32_t grain, int32_t minWidth, int32_t maxWidth) {
  std::mt19937 random(seed);
  std::map<int32_t, int32_t> lengths;
  GeneratedOrder g;
  for (int32_t made = 0; made < pieces; ++g.rods) {
    int32_t room = stock - trim + kerf;
    while (room > 0) {
      int32_t width = room;
      if (room > maxWidth || room >= 2 * minWidth) {
        const int32_t most = std::min(maxWidth, room - minWidth) / grain;
        width = grain * std::uniform_int_distribution<int32_t>(minWidth / grain, most)(random);
      }
      ++lengths[width - kerf];
      ++made;
      room -= width;
    }
  }
  g.order = OrderOf(stock, kerf, trim, lengths);
  return g;
}

// Three pieces to a rod, the first of 38 to 49 % of its room, the second at least a quarter.
inline GeneratedOrder Triplets(uint32_t seed, int32_t triplets, int32_t stock, int32_t kerf,
                               int32_t trim) {
  std::mt19937 random(seed);
  std::map<int32_t, int32_t> lengths;
  const int32_t room = stock - trim - 2 * kerf;
  for (int32_t t = 0; t < triplets; ++t) {
    const int32_t a =
        std::uniform_int_distribution<int32_t>(room * 38 / 100, room * 49 / 100)(random);
    const int32_t b = std::uniform_int_distribution<int32_t>(room / 4, (room - a) / 2)(random);
    ++lengths[a];
    ++lengths[b];
    ++lengths[room - a - b];
  }
  return {OrderOf(stock, kerf, trim, lengths), triplets};
}

} // namespace RodDisplay::OptimiserTesting
