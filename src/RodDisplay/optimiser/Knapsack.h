#pragma once
// The pricing of column generation: the pattern of the highest total value that fits a rod.

#include <RodDisplay/optimiser/Patterns.h>

#include <vector>

namespace RodDisplay::Optimising {

struct Knapsack {
  double value = 0;
  Counts counts;
};

// The best of all patterns with at most bounds[i] of item i whose widths sum to at most the
// capacity, exactly: by dynamic programming over the capacity (in steps of the widths' greatest
// common divisor) while that table is small, else by depth-first branch and bound.
Knapsack BestPattern(const std::vector<int64_t>& widths, const std::vector<double>& values,
                     const std::vector<int64_t>& bounds, int64_t capacity);

} // namespace RodDisplay::Optimising
