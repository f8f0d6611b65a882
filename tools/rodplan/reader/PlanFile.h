#pragma once
// The package's plan files (<RodDisplay/planfile/PlanFile.h>) as the viewer's own code names
// them, in its namespace.

#include <RodDisplay/planfile/PlanFile.h>

namespace RodPlan {

using RodDisplay::PlanFileRead;
using RodDisplay::ReadPlanFile;

} // namespace RodPlan
