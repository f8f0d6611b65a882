#pragma once
// The integer master over the patterns found, solved by Cbc's branch and bound from a plan in
// hand: either the cheapest plan, or the plan of fewest distinct patterns at a cost no higher
// than a given one.

#include <RodDisplay/optimiser/Patterns.h>

#include <atomic>
#include <optional>

namespace RodDisplay::Optimising {

struct IntegerLimits {
  double seconds = 0;
  // Nodes of the search tree, so that a search stopped short stops alike in every run.
  int nodes = 0;
  const std::atomic<bool>* cancel = nullptr;
};

struct IntegerOutcome {
  std::optional<Selection> selection;
  // Over these patterns nothing is better, or nothing fits the stock.
  bool proven = false;
};

IntegerOutcome CheapestPlan(const Problem& problem, const PatternPool& pool,
                            const std::optional<Selection>& start, const IntegerLimits& limits);

IntegerOutcome FewestPatterns(const Problem& problem, const PatternPool& pool,
                              const Selection& start, int64_t maxCost, const IntegerLimits& limits);

} // namespace RodDisplay::Optimising
