#include <RodDisplay/optimiser/PlanAssembly.h>

#include <algorithm>
#include <map>

namespace RodDisplay::Optimising {

CutPlan AssemblePlan(const CutOrder& order, const PatternPool& pool, const Selection& selection) {
  std::vector<int64_t> surplus(order.parts.size(), 0);
  for (size_t i = 0; i < order.parts.size(); ++i)
    surplus[i] = -int64_t{order.parts[i].quantity};
  struct Rods {
    size_t stock;
    Counts counts;
    int64_t repeat;
  };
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
  for (const Rods& group : merged) {
    PlanPattern pattern;
    pattern.stock = group.stock;
    pattern.repeat = static_cast<int32_t>(group.repeat);
    for (const auto& [item, count] : group.counts)
      for (int32_t n = 0; n < count; ++n) {
        const OrderPart& part = order.parts[item];
        pattern.pieces.push_back({part.length, part.name, part.rgb});
      }
    std::stable_sort(pattern.pieces.begin(), pattern.pieces.end(),
                     [](const PlanPiece& a, const PlanPiece& b) { return a.length > b.length; });
    plan.patterns.push_back(std::move(pattern));
  }
  return plan;
}

} // namespace RodDisplay::Optimising
