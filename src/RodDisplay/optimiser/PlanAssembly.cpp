#include <RodDisplay/optimiser/PlanAssembly.h>

#include <algorithm>
#include <deque>
#include <map>

namespace RodDisplay::Optimising {

namespace {

struct Rods {
  size_t stock;
  Counts counts;
  int64_t repeat;
};

// Hands out each item's pieces under the names of its parts, in the order's order, so that
// consecutive rods of a group share names as long as one part lasts.
class PartNames {
public:
  PartNames(const CutOrder& order, const Problem& problem) : order_(order) {
    for (const Item& item : problem.items) {
      std::deque<std::pair<size_t, int64_t>> queue;
      for (size_t part : item.parts)
        queue.push_back({part, order.parts[part].quantity});
      queues_.push_back(std::move(queue));
    }
  }

  // The parts of one rod's pieces, by part index; a part runs out at its quantity.
  std::vector<size_t> take(const Counts& counts) {
    std::vector<size_t> parts;
    for (const auto& [item, count] : counts)
      for (int32_t n = 0; n < count; ++n) {
        auto& queue = queues_[item];
        while (queue.front().second == 0)
          queue.pop_front();
        parts.push_back(queue.front().first);
        --queue.front().second;
      }
    return parts;
  }

  PlanPattern pattern(size_t stock, const std::vector<size_t>& parts) const {
    PlanPattern pattern;
    pattern.stock = stock;
    pattern.repeat = 1;
    for (size_t p : parts)
      pattern.pieces.push_back({order_.parts[p].length, order_.parts[p].name, order_.parts[p].rgb});
    std::stable_sort(pattern.pieces.begin(), pattern.pieces.end(),
                     [](const PlanPiece& a, const PlanPiece& b) { return a.length > b.length; });
    return pattern;
  }

private:
  const CutOrder& order_;
  std::vector<std::deque<std::pair<size_t, int64_t>>> queues_;
};

} // namespace

CutPlan AssemblePlan(const CutOrder& order, const Problem& problem, const PatternPool& pool,
                     const Selection& selection) {
  std::vector<int64_t> surplus(problem.items.size(), 0);
  for (size_t i = 0; i < problem.items.size(); ++i)
    surplus[i] = -problem.items[i].demand;
  std::vector<Rods> groups;
  for (const auto& [pattern, rods] : selection) {
    groups.push_back({pool[pattern].stock, pool[pattern].counts, rods});
    for (const auto& [item, count] : pool[pattern].counts)
      surplus[item] += count * rods;
  }
  // From the last rod back, one rod at a time split off its group where it loses pieces.
  std::vector<Rods> trimmed;
  for (size_t g = groups.size(); g-- > 0;) {
    Rods& group = groups[g];
    while (group.repeat > 0) {
      Rods rod{group.stock, {}, 1};
      bool cut = false;
      for (const auto& [item, count] : group.counts) {
        const int64_t off = std::min<int64_t>(count, surplus[item]);
        surplus[item] -= off;
        cut = cut || off > 0;
        if (count > off) rod.counts.push_back({item, static_cast<int32_t>(count - off)});
      }
      if (!cut) break;
      --group.repeat;
      if (!rod.counts.empty()) trimmed.push_back(std::move(rod));
    }
  }
  groups.insert(groups.end(), trimmed.begin(), trimmed.end());

  std::map<std::pair<size_t, Counts>, size_t> index;
  std::vector<Rods> merged;
  for (Rods& group : groups) {
    if (group.repeat == 0) continue;
    auto [at, fresh] = index.try_emplace({group.stock, group.counts}, merged.size());
    if (fresh)
      merged.push_back(group);
    else
      merged[at->second].repeat += group.repeat;
  }
  std::stable_sort(merged.begin(), merged.end(),
                   [](const Rods& a, const Rods& b) { return a.repeat > b.repeat; });

  CutPlan plan;
  plan.title = order.title;
  plan.unit = order.unit;
  plan.decimals = order.decimals;
  plan.kerf = order.kerf;
  plan.trim = order.trim;
  for (const OrderStock& s : order.stocks)
    plan.stocks.push_back({s.length, s.label, s.available});
  // The order's parts as listed, so that the plan's parts list sets them against what is cut.
  for (const OrderPart& part : order.parts)
    plan.ordered.push_back({part.name, part.length, part.quantity});
  // A group's rods split where the names of their pieces change.
  PartNames names(order, problem);
  for (const Rods& group : merged) {
    std::vector<size_t> last;
    for (int64_t r = 0; r < group.repeat; ++r) {
      std::vector<size_t> parts = names.take(group.counts);
      if (r > 0 && parts == last)
        ++plan.patterns.back().repeat;
      else
        plan.patterns.push_back(names.pattern(group.stock, parts));
      last = std::move(parts);
    }
  }
  std::stable_sort(plan.patterns.begin(), plan.patterns.end(),
                   [](const PlanPattern& a, const PlanPattern& b) { return a.repeat > b.repeat; });
  return plan;
}

} // namespace RodDisplay::Optimising
