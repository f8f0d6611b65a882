#pragma once
// The plan's parts list: each part and length with how many the plan cuts and the patterns they
// come from, and, where the plan says what was ordered, the order against the cut.

#include <RodDisplay/plan/CutPlan.h>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RodDisplay {

// Neighbouring patterns, numbered from 0: `first` to `last`.
struct PatternRun {
  size_t first = 0;
  size_t last = 0;
};

// A line names at most this many runs of patterns, then how many more patterns cut the part: a
// part cut in most patterns of a large plan would otherwise make a line of thousands of numbers,
// laid out again at every width.
inline constexpr size_t MaxListedRuns = 10;

struct PartsListEntry {
  std::string part;
  int32_t length = 0;
  // Every piece of the part and length, the patterns' repeats counted.
  int64_t cut = 0;
  std::optional<int64_t> ordered;
  // The first runs of the patterns it is cut in, in order, at most MaxListedRuns.
  std::vector<PatternRun> runs;
  // How many patterns cut it, those in `runs` and the rest.
  int64_t patterns = 0;
};

// The parts in the order they first appear (as the summary gives them), then those ordered and
// not cut. The plan's repeats must be sound: their sums are checked and raise EIntOverflow.
std::vector<PartsListEntry> PartsList(const CutPlan& plan);

// "Sill, 1203 mm: 14 cut in patterns 1, 5, 11"; with an order, "Sill, 1203 mm: 12 ordered, 14
// cut, 2 over, in patterns 1, 5, 11"; past MaxListedRuns, "... in patterns 1-3, 5, ..., 40 and
// 212 more".
QString PartsListLine(const CutPlan& plan, const PartsListEntry& entry);

} // namespace RodDisplay
