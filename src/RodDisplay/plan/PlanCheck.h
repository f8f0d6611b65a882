#pragma once
// A plan's own checks made pattern by pattern, for a plan whose patterns are not all held at
// once (one read from its file): each pattern checked in the plan's order under the plan's values
// and stock kinds as they stand, then the plan as a whole, find the problems CutPlan::validate
// finds.

#include <RodDisplay/plan/CutPlan.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace RodDisplay {

class PlanCheck {
public:
  // The pattern's own problems and its part of the plan's totals.
  void pattern(const CutPlan& plan, size_t index, const PlanPattern& pattern);
  // Every pattern of a plan that holds them all, a large plan's in ranges on every core.
  void patterns(const CutPlan& plan);
  // Whether the patterns checked so far have no problem of their own.
  bool clean() const { return problems_.empty() && totals_.empty(); }
  // Every problem, those of the plan's own values first, for a plan of `patterns` patterns whose
  // values and stock kinds are now all read; the check starts again empty.
  std::vector<PlanProblem> finish(const CutPlan& plan, size_t patterns);

private:
  void addToTotals(const CutPlan& plan, const PlanPattern& pattern);

  std::vector<PlanProblem> problems_;
  std::vector<PlanProblem> totals_;
  // Rods counted for each stock kind, and whether that count is only the least it uses.
  std::vector<int64_t> rods_;
  std::vector<bool> bound_;
  bool unknownStock_ = false;
  bool overflow_ = false;
  int64_t stockLength_ = 0;
};

} // namespace RodDisplay
