#pragma once
// The plan's parts list: each part and length with how many the plan cuts and the patterns they
// come from, and, where the plan says what was ordered, the order against the cut.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/planfigure/PlanLayout.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace RodDisplay {

struct PartsListEntry {
  std::string part;
  int32_t length = 0;
  // Every piece of the part and length, the patterns' repeats counted.
  int64_t cut = 0;
  std::optional<int64_t> ordered;
  // The patterns it is cut in, numbered from 0, in order: 32 bits, as a plan holds at most a
  // million, keep the lists of a large plan's parts small.
  std::vector<uint32_t> patterns;
};

// The parts in the order the summary gives them (as they first appear), then those ordered and
// not cut.
std::vector<PartsListEntry> PartsList(const CutPlan& plan);

// The parts list made pattern by pattern, for a plan whose patterns are not all held at once:
// the patterns added in the plan's order, then its ordered lines, give PartsList's entries.
class PartsListTally {
public:
  // Raises EIntOverflow where a part's count passes 64 bits.
  void add(size_t index, const PlanPattern& pattern);
  std::vector<PartsListEntry> finish(const std::vector<OrderedPart>& ordered);

private:
  std::vector<PartsListEntry> list_;
  std::map<std::pair<std::string, int32_t>, size_t> at_;
};

// "Sill, 1203 mm: 14 cut in patterns 1, 5, 11"; with an order, "Sill, 1203 mm: 12 ordered, 14
// cut, 2 over, in patterns 1, 5, 11".
QString PartsListLine(const CutPlan& plan, const PartsListEntry& entry);

// The parts list as lines no wider than `width`, its heading "Parts" first, each given to `line`
// with its index in turn: made again where they are measured and painted rather than kept, as a
// large plan's list runs to many thousands of lines.
void ForEachPartsLine(const CutPlan& plan, const std::vector<PartsListEntry>& parts, int width,
                      const PlanMetrics& m,
                      const std::function<void(size_t index, const QString& line)>& line);

} // namespace RodDisplay
