#pragma once
// The optimiser's own view of an order: items of a width (length plus kerf) and a demand, stock
// kinds of a capacity (length - trim + kerf), a cost and a count, and the patterns found so far.
// The order's parts of one length are one item, so that an order listing many single pieces
// makes one row per length, not one per piece; the plan names the pieces after the parts again.

#include <RodDisplay/plan/CutOrder.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace RodDisplay::Optimising {

struct Item {
  int64_t width = 0;
  int64_t demand = 0;
  // The order's parts of this length, in the order's order; their quantities sum to demand.
  std::vector<size_t> parts;
};

struct Stock {
  int64_t capacity = 0;
  // The order's cost divided by the costs' greatest common divisor, so that integer costs stay
  // small and the bound's rounding sound.
  int64_t cost = 0;
  std::optional<int64_t> available;
};

struct Problem {
  std::vector<Item> items;
  std::vector<Stock> stocks;
  // What one unit of Stock::cost is in the order's cost.
  int64_t costUnit = 1;
};

Problem ProblemOf(const CutOrder& order);

// (item, how many), by item.
using Counts = std::vector<std::pair<uint32_t, int32_t>>;

struct Pattern {
  size_t stock = 0;
  Counts counts;
};

// Each pattern once, in the order found.
class PatternPool {
public:
  // Its index, the existing one for a pattern already held.
  size_t add(const Pattern& pattern, bool* added = nullptr);
  const Pattern& operator[](size_t i) const { return patterns_[i]; }
  size_t size() const { return patterns_.size(); }

private:
  std::vector<Pattern> patterns_;
  std::map<std::pair<size_t, Counts>, size_t> index_;
};

// How many rods of each pattern of the pool.
using Selection = std::vector<std::pair<size_t, int64_t>>;

int64_t CostOf(const Problem& problem, const PatternPool& pool, const Selection& selection);

// First fit decreasing: each piece, longest first, onto the first rod it fits, else a new rod of
// the kind cheapest for its capacity that has rods left. None when the stock runs out.
std::optional<Selection> FirstFitDecreasing(const Problem& problem, PatternPool& pool);

// Every item alone on each stock kind it fits, as often as fits and is wanted.
void AddSinglePatterns(const Problem& problem, PatternPool& pool);

} // namespace RodDisplay::Optimising
