#pragma once
// Identical patterns of a plan taken together, so that a result screen shows each way of cutting
// once with the number of rods cut that way.

#include <RodDisplay/plan/CutPlan.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace RodDisplay {

struct PatternGroup {
  // The first pattern of the group, whose pieces stand for all of them.
  size_t first = 0;
  // How many patterns of the plan it takes together.
  size_t patterns = 0;
  // Their repeats summed.
  int64_t rods = 0;
  // The first pattern itself where the plan does not hold its patterns (one read from its file
  // a pattern at a time); otherwise none, and the plan's patterns[first] is it.
  const PlanPattern* pattern = nullptr;
};

// The pattern whose pieces stand for the group.
inline const PlanPattern& PatternOf(const CutPlan& plan, const PatternGroup& group) {
  return group.pattern ? *group.pattern : plan.patterns[group.first];
}

// Whether the two patterns cut the same stock kind into the same pieces (length, part, colour)
// in the same order.
bool IdenticalPatterns(const PlanPattern& a, const PlanPattern& b);

// Patterns are identical when they cut the same stock kind into the same pieces (length, part,
// colour) in the same order. The groups come in the order of their first patterns. Raises
// EIntOverflow where the repeats sum past 64 bits.
std::vector<PatternGroup> GroupIdentical(const CutPlan& plan);

// A hash of what IdenticalPatterns compares: identical patterns have equal hashes.
uint64_t PatternHash(const PlanPattern& pattern);

// The groups GroupIdentical makes, found over passes of a plan whose patterns are not held:
// the first pass notes each pattern's hash (8 bytes a pattern); where hashes meet, a second pass
// keeps the first pattern of each group and compares the later ones with it, so that patterns
// whose hashes collide stay apart. The groups then come pattern by pattern in the plan's order.
class StreamedGroups {
public:
  // `hash` stands in for PatternHash where a test makes patterns collide.
  explicit StreamedGroups(uint64_t (*hash)(const PlanPattern&) = PatternHash) : hash_(hash) {}
  // First pass, in the plan's order.
  void note(const PlanPattern& pattern);
  // Whether some patterns may be identical, which the second pass decides.
  bool needsComparing();
  // Second pass, in the plan's order. Raises EIntOverflow where the repeats sum past 64 bits.
  void compare(size_t index, const PlanPattern& pattern);
  // The group that pattern `index` begins, pointing to `pattern`, or none where it joins an
  // earlier one.
  std::optional<PatternGroup> groupAt(size_t index, const PlanPattern& pattern) const;
  // How many groups there are, once compared.
  size_t count() const { return patterns_ - joined_.size(); }

private:
  uint64_t (*hash_)(const PlanPattern&);
  size_t patterns_ = 0;
  std::vector<uint64_t> hashes_;
  // The hashes more than one pattern has, once the first pass is over.
  std::vector<uint64_t> shared_;
  bool sorted_ = false;
  // The groups of patterns whose hashes are shared, with their first pattern's content, in the
  // order of their first patterns; and the patterns that join an earlier group, in order.
  std::vector<std::pair<PatternGroup, PlanPattern>> kept_;
  std::unordered_multimap<uint64_t, size_t> keptByHash_;
  std::vector<size_t> joined_;
};

// One group per pattern, as the plan lists them.
std::vector<PatternGroup> GroupEach(const CutPlan& plan);

} // namespace RodDisplay
