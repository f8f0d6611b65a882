/*
 * Finds the most valuable way to fill a capacity with items of given widths, values and largest
 * counts. BestPattern drops the items that cannot help, divides the widths by their common
 * divisor, and then picks one of two exact methods by the size of table needed: a dynamic
 * programme where the table fits, a depth-first branch and bound where it does not. Both report
 * counts under the caller's item numbers, in ascending order.
 */
#include <RodDisplay/optimiser/Knapsack.h>

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace RodDisplay::Optimising {

namespace {

// Below this a value counts as none: the duals carry the simplex's tolerances.
constexpr double kNoValue = 1e-12;
// Cells of the dynamic programme's table of choices, one byte each.
constexpr int64_t kTableCells = int64_t{1} << 26;

// `item` is the caller's index, which survives filtering and sorting. By the time a method sees
// `width`, it is in units of the common divisor.
struct Candidate {
  uint32_t item;
  int64_t width;
  double value;
  int64_t bound;
};

// Each bounded item split into 0-1 bundles of 1, 2, 4, ... copies, then a table over the
// capacity.
Knapsack Programme(const std::vector<Candidate>& items, int64_t capacity) {
  struct Bundle {
    uint32_t item;
    int64_t copies;
  };
  // A bound of 5 splits into 1, 2 and 2 copies, whose sums reach every count from 0 to 5 and none
  // above. A bundle holds a position in `items`, not the caller's index.
  std::vector<Bundle> bundles;
  for (const Candidate& c : items)
    for (int64_t left = c.bound, take = 1; left > 0; take *= 2) {
      const int64_t n = std::min(take, left);
      bundles.push_back({static_cast<uint32_t>(&c - items.data()), n});
      left -= n;
    }
  const size_t cells = static_cast<size_t>(capacity) + 1;
  std::vector<double> best(cells, 0);
  std::vector<uint8_t> taken(bundles.size() * cells, 0);
  for (size_t b = 0; b < bundles.size(); ++b) {
    const Candidate& c = items[bundles[b].item];
    const int64_t width = c.width * bundles[b].copies;
    const double value = c.value * static_cast<double>(bundles[b].copies);
    // Room runs downwards so that the smaller room read here does not yet include this bundle;
    // upwards, one bundle could be taken twice.
    for (int64_t room = capacity; room >= width; --room) {
      const double with = best[static_cast<size_t>(room - width)] + value;
      if (with > best[static_cast<size_t>(room)]) {
        best[static_cast<size_t>(room)] = with;
        taken[b * cells + static_cast<size_t>(room)] = 1;
      }
    }
  }
  Knapsack k;
  k.value = best[static_cast<size_t>(capacity)];
  std::vector<int64_t> counts(items.size(), 0);
  int64_t room = capacity;
  // The choices are read back from the last bundle to the first, since each row of the table
  // assumes only the bundles before it.
  for (size_t b = bundles.size(); b-- > 0;)
    if (taken[b * cells + static_cast<size_t>(room)]) {
      counts[bundles[b].item] += bundles[b].copies;
      room -= items[bundles[b].item].width * bundles[b].copies;
    }
  for (size_t i = 0; i < items.size(); ++i)
    if (counts[i] > 0) k.counts.push_back({items[i].item, static_cast<int32_t>(counts[i])});
  return k;
}

// Items by value per width, the bound of a node the greedy fill of the room left with a
// fraction of the first item that does not fit.
class BranchAndBound {
public:
  BranchAndBound(std::vector<Candidate> items, int64_t capacity)
      : items_(std::move(items)), counts_(items_.size(), 0), best_(items_.size(), 0) {
    std::stable_sort(items_.begin(), items_.end(), [](const Candidate& a, const Candidate& b) {
      // Cross-multiplied value per width: value 5 at width 2 goes before value 6 at width 3, as 15
      // > 12. The bound and the order of search both rely on this.
      return a.value * static_cast<double>(b.width) > b.value * static_cast<double>(a.width);
    });
    search(0, capacity, 0);
  }

  Knapsack result() const {
    Knapsack k;
    k.value = bestValue_;
    for (size_t i = 0; i < items_.size(); ++i)
      if (best_[i] > 0) k.counts.push_back({items_[i].item, static_cast<int32_t>(best_[i])});
    std::sort(k.counts.begin(), k.counts.end());
    return k;
  }

private:
  // With room 10 and an item of width 4, value 8 and bound 3, two fit and add 16; the 2 left add 8
  // * 2 / 4 = 4, giving 20.
  double upperBound(size_t from, int64_t room, double value) const {
    for (size_t i = from; i < items_.size(); ++i) {
      const int64_t fit = std::min(items_[i].bound, room / items_[i].width);
      value += items_[i].value * static_cast<double>(fit);
      room -= fit * items_[i].width;
      if (fit < items_[i].bound)
        return value +
               items_[i].value * static_cast<double>(room) / static_cast<double>(items_[i].width);
    }
    return value;
  }

  void search(size_t at, int64_t room, double value) {
    // Any partial filling is a valid pattern, so it is recorded at once. The counts from `at`
    // onwards are zero here.
    if (value > bestValue_) {
      bestValue_ = value;
      best_ = counts_;
    }
    if (at == items_.size() || upperBound(at, room, value) <= bestValue_ * (1 + 1e-12)) return;
    const Candidate& c = items_[at];
    // The largest count goes first, so the first descent is the greedy filling and later branches
    // have a good value to be cut against.
    for (int64_t n = std::min(c.bound, room / c.width); n >= 0; --n) {
      counts_[at] = n;
      search(at + 1, room - n * c.width, value + c.value * static_cast<double>(n));
    }
    counts_[at] = 0;
  }

  // Declared before the two count vectors, whose sizes are taken from it after the move.
  std::vector<Candidate> items_;
  std::vector<int64_t> counts_;
  std::vector<int64_t> best_;
  double bestValue_ = 0;
};

} // namespace

Knapsack BestPattern(const std::vector<int64_t>& widths, const std::vector<double>& values,
                     const std::vector<int64_t>& bounds, int64_t capacity) {
  std::vector<Candidate> items;
  int64_t step = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    // Widths must be positive. No count can exceed what the capacity holds of that item alone.
    const int64_t bound = std::min(bounds[i], capacity / widths[i]);
    if (values[i] <= kNoValue || bound <= 0) continue;
    items.push_back({static_cast<uint32_t>(i), widths[i], values[i], bound});
    step = std::gcd(step, widths[i]);
  }
  if (items.empty()) return {};
  // Widths 300 and 450 in a capacity of 1000 give step 150, room 6 and widths 2 and 3. The 100
  // lost in rounding could not be filled by any combination.
  const int64_t room = capacity / step;
  int64_t bundles = 0;
  for (Candidate& c : items) {
    c.width /= step;
    for (int64_t b = c.bound; b > 0; b /= 2)
      ++bundles;
  }
  // Dividing the limit avoids a product that could overflow, and the strict comparison leaves
  // space for the extra cell at room 0.
  if (room < kTableCells / std::max<int64_t>(bundles, 1)) return Programme(items, room);
  return BranchAndBound(std::move(items), room).result();
}

} // namespace RodDisplay::Optimising
