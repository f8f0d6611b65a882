#pragma once
// rodplan PLAN --pdf/--svg/--png OUT: the plan written to a file with no window shown; --sheets
// and --labels OUT: its cutting sheets or its labels as PDF.

#include "PlanCommand.h"

namespace RodPlan {

// 0 when the file is written; 1, with every problem on standard error and no file left, when
// the plan does not read or the file cannot be written. Needs a QApplication (the offscreen
// platform does).
int RunOutput(const PlanCommand& command);

} // namespace RodPlan
