#pragma once
// rodplan PLAN --check: the plan's problems on standard error, or its summary on standard
// output.

#include <QString>

namespace RodPlan {

// 0 when the plan is valid (its summary printed), 1 otherwise (every problem printed).
int RunCheck(const QString& path);

} // namespace RodPlan
