// An order solved with the optimiser's library alone: the workshop order's twelve rods, proven.

#include <RodDisplay/optimiser/Optimiser.h>

#include <cstdio>

// Each piece takes its length plus a kerf, 70231 mm in all, and a rod holds 6000 - 5 + 3 = 5998.
// Eleven rods give only 65978, so twelve is the least possible, and a bound below 12 fails as
// well.
int main() {
  RodDisplay::CutOrder order;
  order.kerf = 3;
  order.trim = 5;
  order.stocks = {{6000, "Bar", {}, {}}};
  order.parts = {{"Sill", 1203, 14, {}}, {"Jamb", 950, 20, {}}, {"Rail", 450, 33, {}},
                 {"Post", 2400, 6, {}},  {"Peg", 120, 40, {}}};
  const RodDisplay::SolveResult result = RodDisplay::Solve(order);
  if (result.status != RodDisplay::SolveStatus::Optimal || result.rods != 12 ||
      result.rodBound != 12 || !result.plan || !result.plan->validate().empty()) {
    std::fprintf(stderr, "the order was not solved to its 12 rods: %s, %lld rods\n",
                 RodDisplay::StatusName(result.status), static_cast<long long>(result.rods));
    return 1;
  }
  return 0;
}
