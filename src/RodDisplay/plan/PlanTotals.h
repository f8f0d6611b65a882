#pragma once
// The plan's summary with or without its table of parts: checking the totals needs no parts, and
// gathering them is the costly half of a large plan's summary.

#include <RodDisplay/plan/CutPlan.h>

namespace RodDisplay {

PlanSummary Summarise(const CutPlan& plan, bool withParts);

} // namespace RodDisplay
