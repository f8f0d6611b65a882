#pragma once
// rodplan PLAN --pdf/--svg/--png OUT: the plan written to a file with no window shown; --sheets
// and --labels OUT: its cutting sheets or its labels as PDF.

#include "PlanCommand.h"

#include <RodDisplay/plan/CutPlan.h>

#include <QString>

#include <optional>

namespace RodPlan {

// 0 when the file is written; 1, with every problem on standard error and no file left, when
// the plan does not read or the file cannot be written. Needs a QApplication (the offscreen
// platform does).
int RunOutput(const PlanCommand& command);

// Writes a plan that validates to `path`: its drawing (PDF, SVG or PNG by the name, as the view
// groups it, in the application's font), or for Sheets and Labels its cutting sheets or labels
// (on the layout named `labelLayout`). The reason it could not, with the path, otherwise. Needs a
// QGuiApplication.
std::optional<QString> WritePlanOutput(const RodDisplay::CutPlan& plan, CommandMode mode,
                                       const QString& path, double pngScale,
                                       const QString& labelLayout);

} // namespace RodPlan
