#pragma once
// Identical patterns of a plan taken together, so that a result screen shows each way of cutting
// once with the number of rods cut that way.

#include <RodDisplay/plan/CutPlan.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace RodDisplay {

struct PatternGroup {
  // The first pattern of the group, whose pieces stand for all of them.
  size_t first = 0;
  // How many patterns of the plan it takes together.
  size_t patterns = 0;
  // Their repeats summed.
  int64_t rods = 0;
};

// Whether the two patterns cut the same stock kind into the same pieces (length, part, colour)
// in the same order.
bool IdenticalPatterns(const PlanPattern& a, const PlanPattern& b);

// Patterns are identical when they cut the same stock kind into the same pieces (length, part,
// colour) in the same order. The groups come in the order of their first patterns. Raises
// EIntOverflow where the repeats sum past 64 bits.
std::vector<PatternGroup> GroupIdentical(const CutPlan& plan);

// One group per pattern, as the plan lists them.
std::vector<PatternGroup> GroupEach(const CutPlan& plan);

} // namespace RodDisplay
