#pragma once
// The plan's parts list: each part and length with how many the plan cuts and the patterns they
// come from, and, where the plan says what was ordered, the order against the cut.

#include <RodDisplay/plan/CutPlan.h>

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RodDisplay {

struct PartsListEntry {
  std::string part;
  int32_t length = 0;
  // Every piece of the part and length, the patterns' repeats counted.
  int64_t cut = 0;
  std::optional<int64_t> ordered;
  // The patterns it is cut in, numbered from 0, in order.
  std::vector<size_t> patterns;
};

// The parts in the order the summary gives them (as they first appear), then those ordered and
// not cut.
std::vector<PartsListEntry> PartsList(const CutPlan& plan);

// "Sill, 1203 mm: 14 cut in patterns 1, 5, 11"; with an order, "Sill, 1203 mm: 12 ordered, 14
// cut, 2 over, in patterns 1, 5, 11".
QString PartsListLine(const CutPlan& plan, const PartsListEntry& entry);

} // namespace RodDisplay
