/*
 * Folds a plan's patterns into groups that carry a pattern count and a rod total. GroupIdentical
 * looks a pattern up by hash, confirms the match with IdenticalPatterns and then adds to the group
 * found or starts a new one; GroupEach skips the matching. Groups refer to patterns by index, so
 * they hold only while the plan's pattern list keeps its order.
 */
#include <RodDisplay/plan/PlanGroups.h>

#include <RodDisplay/plan/PlanArithmetic.h>

#include <functional>
#include <unordered_map>

namespace RodDisplay {

namespace {

size_t HashPieces(const PlanPattern& p) {
  size_t h = std::hash<size_t>{}(p.stock);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  for (const PlanPiece& piece : p.pieces) {
    mix(std::hash<int32_t>{}(piece.length));
    mix(std::hash<std::string>{}(piece.part));
    // Shifted by one so that black (0) and no colour (0 here) hash differently. A clash would cost
    // just an extra comparison, since the hash never decides equality.
    mix(piece.rgb ? *piece.rgb + 1u : 0u);
  }
  return h;
}

} // namespace

bool IdenticalPatterns(const PlanPattern& a, const PlanPattern& b) {
  if (a.stock != b.stock || a.pieces.size() != b.pieces.size()) return false;
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    const PlanPiece& x = a.pieces[i];
    const PlanPiece& y = b.pieces[i];
    if (x.length != y.length || x.part != y.part || x.rgb != y.rgb) return false;
  }
  return true;
}

std::vector<PatternGroup> GroupIdentical(const CutPlan& plan) {
  std::vector<PatternGroup> groups;
  // Groups by the hash of their pieces; equal hashes are told apart by comparing the pieces.
  std::unordered_multimap<size_t, size_t> byHash;
  byHash.reserve(plan.patterns.size());
  for (size_t i = 0; i < plan.patterns.size(); ++i) {
    const PlanPattern& p = plan.patterns[i];
    const size_t hash = HashPieces(p);
    PatternGroup* group = nullptr;
    auto [from, to] = byHash.equal_range(hash);
    for (auto it = from; it != to && !group; ++it)
      if (IdenticalPatterns(plan.patterns[groups[it->second].first], p))
        group = &groups[it->second];
    if (!group) {
      byHash.emplace(hash, groups.size());
      // Adding may move the vector's storage, so the map keeps indices and this pointer is used
      // only within the current pass.
      group = &groups.emplace_back(PatternGroup{i, 0, 0});
    }
    group->patterns += 1;
    group->rods = PlanArithmetic::Add(group->rods, p.repeat);
  }
  return groups;
}

std::vector<PatternGroup> GroupEach(const CutPlan& plan) {
  std::vector<PatternGroup> groups;
  groups.reserve(plan.patterns.size());
  for (size_t i = 0; i < plan.patterns.size(); ++i)
    groups.push_back({i, 1, plan.patterns[i].repeat});
  return groups;
}

} // namespace RodDisplay
