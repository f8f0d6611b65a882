#pragma once
// From the rods the optimiser chose to the plan a result screen shows.

#include <RodDisplay/optimiser/Patterns.h>
#include <RodDisplay/plan/CutOrder.h>
#include <RodDisplay/plan/CutPlan.h>

namespace RodDisplay::Optimising {

// The selection's rods with the pieces cut beyond the order taken off the last rods (a rod left
// empty is not cut at all), each item's pieces named after its parts as ordered, identical rods
// one pattern, the patterns by most rods first and each one's pieces longest first.
CutPlan AssemblePlan(const CutOrder& order, const Problem& problem, const PatternPool& pool,
                     const Selection& selection);

} // namespace RodDisplay::Optimising
