/*
 * Turns an order into the items and stocks the optimiser works on, and fills a pool with starting
 * patterns. The first-fit heuristic also yields a whole selection, while the single-item patterns
 * only widen the pool. Selections name patterns by pool index, which stays fixed because patterns
 * are only appended.
 */
#include <RodDisplay/optimiser/Patterns.h>

#include <RodDisplay/plan/PlanArithmetic.h>

#include <algorithm>
#include <numeric>

namespace RodDisplay::Optimising {

Problem ProblemOf(const CutOrder& order) {
  Problem p;
  std::map<int32_t, size_t> itemOfLength;
  for (size_t i = 0; i < order.parts.size(); ++i) {
    const OrderPart& part = order.parts[i];
    // With kerf 3, parts of 500 x 3, 300 x 2 and 500 x 4 give width 503 with demand 7 and width
    // 303 with demand 2.
    const auto [at, fresh] = itemOfLength.try_emplace(part.length, p.items.size());
    if (fresh) p.items.push_back({int64_t{part.length} + order.kerf, 0, {}});
    Item& item = p.items[at->second];
    item.demand = PlanArithmetic::Add(item.demand, int64_t{part.quantity});
    item.parts.push_back(i);
  }
  // gcd(0, c) is c, so the fold starts at 0: costs 600 and 400 give unit 200 and stock costs 3 and
  // 2. If the unit stays 0, the max with 1 avoids dividing by zero.
  int64_t unit = 0;
  for (size_t s = 0; s < order.stocks.size(); ++s)
    unit = std::gcd(unit, order.costOf(s));
  p.costUnit = std::max<int64_t>(unit, 1);
  for (size_t s = 0; s < order.stocks.size(); ++s) {
    const auto& available = order.stocks[s].available;
    p.stocks.push_back({order.capacity(s), order.costOf(s) / p.costUnit,
                        available ? std::optional<int64_t>(*available) : std::nullopt});
  }
  return p;
}

size_t PatternPool::add(const Pattern& pattern, bool* added) {
  // Counts compare entry by entry, so callers must list items in ascending order or one pattern
  // could be held twice.
  auto [at, fresh] = index_.try_emplace({pattern.stock, pattern.counts}, patterns_.size());
  if (fresh) patterns_.push_back(pattern);
  if (added) *added = fresh;
  return at->second;
}

// The sum is in units of costUnit, not in the order's own cost.
int64_t CostOf(const Problem& problem, const PatternPool& pool, const Selection& selection) {
  int64_t cost = 0;
  for (const auto& [pattern, rods] : selection)
    cost = PlanArithmetic::Add(cost,
                               PlanArithmetic::Mul(problem.stocks[pool[pattern].stock].cost, rods));
  return cost;
}

namespace {

// Items 2, 0, 2 become (0, 1), (2, 2), the sorted form that lets the pool recognise equal rods.
Counts CountsOf(std::vector<uint32_t> items) {
  std::sort(items.begin(), items.end());
  Counts counts;
  for (uint32_t item : items)
    if (!counts.empty() && counts.back().first == item)
      ++counts.back().second;
    else
      counts.push_back({item, 1});
  return counts;
}

double PerCapacity(const Stock& stock) {
  return static_cast<double>(stock.cost) / static_cast<double>(stock.capacity);
}

} // namespace

std::optional<Selection> FirstFitDecreasing(const Problem& problem, PatternPool& pool) {
  std::vector<uint32_t> order(problem.items.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return problem.items[a].width > problem.items[b].width;
  });
  struct Rod {
    size_t stock;
    int64_t left;
    std::vector<uint32_t> items;
  };
  std::vector<Rod> rods;
  std::vector<int64_t> used(problem.stocks.size(), 0);
  for (uint32_t item : order) {
    const int64_t width = problem.items[item].width;
    for (int64_t n = 0; n < problem.items[item].demand; ++n) {
      auto rod =
          std::find_if(rods.begin(), rods.end(), [&](const Rod& r) { return r.left >= width; });
      if (rod == rods.end()) {
        std::optional<size_t> best;
        for (size_t s = 0; s < problem.stocks.size(); ++s) {
          const Stock& stock = problem.stocks[s];
          if (stock.capacity < width || (stock.available && used[s] >= *stock.available)) continue;
          if (!best || PerCapacity(stock) < PerCapacity(problem.stocks[*best])) best = s;
        }
        // The pool is filled only after the last piece is placed, so giving up here leaves it
        // unchanged.
        if (!best) return std::nullopt;
        ++used[*best];
        rods.push_back({*best, problem.stocks[*best].capacity, {}});
        // push_back may move the rods and invalidate the old iterator.
        rod = rods.end() - 1;
      }
      rod->left -= width;
      rod->items.push_back(item);
    }
  }
  // Two pieces each of widths 6 and 4 on capacity 10 fill two equal rods, which merge into one
  // pattern with 2 rods.
  std::map<size_t, int64_t> repeats;
  for (const Rod& rod : rods)
    ++repeats[pool.add({rod.stock, CountsOf(rod.items)})];
  return Selection(repeats.begin(), repeats.end());
}

void AddSinglePatterns(const Problem& problem, PatternPool& pool) {
  for (size_t s = 0; s < problem.stocks.size(); ++s)
    for (uint32_t i = 0; i < problem.items.size(); ++i) {
      // Capacity 10 holds two pieces of width 4, but a demand of 1 limits the pattern to one.
      const int64_t fit =
          std::min(problem.stocks[s].capacity / problem.items[i].width, problem.items[i].demand);
      if (fit > 0) pool.add({s, {{i, static_cast<int32_t>(fit)}}});
    }
}

} // namespace RodDisplay::Optimising
