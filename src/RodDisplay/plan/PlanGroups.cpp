/*
 * Gathers patterns that cut the same pieces from the same stock kind, adding up their rods.
 * GroupIdentical() does so for a plan held whole, through a hash table. StreamedGroups does it for
 * patterns passed one by one: note() takes each one's hash, needsComparing() finds whether any
 * hash is shared, compare() then sees the patterns again, and groupAt() gives the result for each.
 * Hashes only narrow the search; IdenticalPatterns() decides.
 */
#include <RodDisplay/plan/PlanGroups.h>

#include <RodDisplay/plan/PlanArithmetic.h>
#include <RodDisplay/platform/runtime/RepeatedValues.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace RodDisplay {

// The repeat is left out, so patterns that differ only in it hash alike. Pieces are mixed in
// order, and the same pieces in another order count as a different pattern.
uint64_t PatternHash(const PlanPattern& p) {
  size_t h = std::hash<size_t>{}(p.stock);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  for (const PlanPiece& piece : p.pieces) {
    mix(std::hash<int32_t>{}(piece.length));
    mix(std::hash<std::string>{}(piece.part));
    // Shifted by one so that black, 0x000000, does not hash like a piece without a colour.
    mix(piece.rgb ? *piece.rgb + 1u : 0u);
  }
  return h;
}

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
  // An open table of the groups by the hash of their pieces, a power of two at least twice their
  // count: no allocation an entry, and equal hashes told apart by comparing the pieces.
  size_t slots = 16;
  // Kept as the base-2 logarithm of `slots`, so that the shift below gives an index within the
  // table: 10 patterns take 32 slots and 5 bits.
  int bits = 4;
  for (; slots < 2 * plan.patterns.size(); ++bits)
    slots *= 2;
  std::vector<size_t> table(slots, 0); // a group's index + 1, or 0 for none
  std::vector<size_t> hashes;
  for (size_t i = 0; i < plan.patterns.size(); ++i) {
    const PlanPattern& p = plan.patterns[i];
    const size_t hash = PatternHash(p);
    // The hash's high bits, spread by a Fibonacci multiplier, pick the first slot.
    size_t slot = static_cast<size_t>((uint64_t{hash} * 0x9e3779b97f4a7c15ull) >> (64 - bits));
    // Ends at the pattern's group or at an empty slot; one is always found, since at most half the
    // slots are ever filled.
    for (; table[slot] != 0; slot = (slot + 1) & (slots - 1)) {
      const size_t g = table[slot] - 1;
      if (hashes[g] == hash && IdenticalPatterns(plan.patterns[groups[g].first], p)) break;
    }
    if (table[slot] == 0) {
      table[slot] = groups.size() + 1;
      hashes.push_back(hash);
      // Starts with zero counts because the lines below add this first pattern as they do later
      // ones.
      groups.push_back(PatternGroup{i, 0, 0});
    }
    PatternGroup& group = groups[table[slot] - 1];
    group.patterns += 1;
    group.rods = PlanArithmetic::Add(group.rods, p.repeat);
  }
  return groups;
}

void StreamedGroups::note(const PlanPattern& pattern) {
  hashes_.push_back(hash_(pattern));
  ++patterns_;
}

// The first call settles the shared hashes and frees the rest, so every note() must come before
// it. The swap gives the memory back, which clear() need not do.
bool StreamedGroups::needsComparing() {
  if (!sorted_) {
    shared_ = RepeatedValues(hashes_);
    std::vector<uint64_t>().swap(hashes_);
    sorted_ = true;
  }
  return !shared_.empty();
}

// Call once for each pattern, by rising index: kept_ and joined_ are only appended to, and
// groupAt() searches them as sorted. A pattern whose hash is not shared is passed over, and
// groupAt() makes its group afresh.
void StreamedGroups::compare(size_t index, const PlanPattern& pattern) {
  const uint64_t hash = hash_(pattern);
  if (!std::binary_search(shared_.begin(), shared_.end(), hash)) return;
  const auto [from, to] = keptByHash_.equal_range(hash);
  for (auto at = from; at != to; ++at) {
    auto& [group, first] = kept_[at->second];
    if (!IdenticalPatterns(first, pattern)) continue;
    group.patterns += 1;
    group.rods = PlanArithmetic::Add(group.rods, pattern.repeat);
    joined_.push_back(index);
    return;
  }
  // The size before the append is the index of the entry added next, so these two lines must stay
  // in this order.
  keptByHash_.emplace(hash, kept_.size());
  kept_.emplace_back(PatternGroup{index, 1, pattern.repeat}, pattern);
}

// Patterns A, B, A with repeats 2, 1, 3 give a group of 2 patterns and 5 rods at index 0, B alone
// at 1, and none at 2. The group points at the caller's pattern, which must outlive it.
std::optional<PatternGroup> StreamedGroups::groupAt(size_t index,
                                                    const PlanPattern& pattern) const {
  if (std::binary_search(joined_.begin(), joined_.end(), index)) return std::nullopt;
  const auto kept =
      std::lower_bound(kept_.begin(), kept_.end(), index,
                       [](const auto& entry, size_t i) { return entry.first.first < i; });
  PatternGroup group = kept != kept_.end() && kept->first.first == index
                           ? kept->first
                           : PatternGroup{index, 1, pattern.repeat};
  group.pattern = &pattern;
  return group;
}

// One group for each pattern, identical or not, in the same form and order as GroupIdentical()
// returns.
std::vector<PatternGroup> GroupEach(const CutPlan& plan) {
  std::vector<PatternGroup> groups;
  groups.reserve(plan.patterns.size());
  for (size_t i = 0; i < plan.patterns.size(); ++i)
    groups.push_back({i, 1, plan.patterns[i].repeat});
  return groups;
}

} // namespace RodDisplay
