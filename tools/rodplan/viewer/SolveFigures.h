#pragma once
// What a solve says about its plan, in words: the rods (and the cost, where the order names
// costs) against the bound no plan can beat, for rodplan solve's lines and the window's
// progress.

#include <RodDisplay/optimiser/Optimiser.h>

#include <QString>
#include <QStringList>

namespace RodPlan {

// "Rods: 12 (lower bound 12: optimal)" or "Rods: 13 (lower bound 12: within 8.4 %)", the gap
// rounded up to a tenth; where the kinds differ in cost the rods alone and a line of the cost
// against its bound ("Cost: 170 (lower bound 165: within 3.1 %)", or the stock length in the
// order's unit when it names no costs). For a result with a plan.
QStringList SolveResultLines(const RodDisplay::CutOrder& order,
                             const RodDisplay::SolveResult& result);

// "Best 13 rods, bound 12" as the search goes; "Bound 12 rods" before the first plan.
QString SolveProgressText(const RodDisplay::CutOrder& order,
                          const RodDisplay::SolveProgress& progress);

} // namespace RodPlan
