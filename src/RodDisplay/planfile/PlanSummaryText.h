#pragma once
// The summary of a valid plan as text, one figure a line, as rodplan --check prints it.

#include <RodDisplay/plan/CutPlan.h>

#include <QStringList>

namespace RodDisplay {

// "Patterns: 8", "Rods of 6 m bar (6000 mm): 14" for each stock kind, "Pieces: 118",
// "Offcut: 2345 mm", "Yield: 95.3 %"; the title first when the plan has one. Raises
// EIntOverflow where the plan's totals pass 64 bits.
QStringList PlanSummaryLines(const CutPlan& plan);

} // namespace RodDisplay
