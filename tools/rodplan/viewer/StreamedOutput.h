#pragma once
// rodplan PLAN --svg/--pdf OUT from a plan file that is never held whole: a first pass checks
// it pattern by pattern and sums what its header shows, a second (only where patterns may be
// alike) finds its groups, and the writer reads it once more for each pass over its rows.

#include "PlanCommand.h"

#include <QString>

#include <optional>

namespace RodPlan {

// What became of a streamed output.
struct StreamedOutput {
  // False when the plan was not written this way: the file is not a regular one, has a problem
  // of reading or checking, or gives what its patterns are read in after them. The caller then
  // reads it whole, which says what is wrong.
  bool written = false;
  // Why the output could not be written, with its path, when it was tried and failed.
  std::optional<QString> failure;
};

// Needs a QGuiApplication.
StreamedOutput WriteStreamedOutput(const PlanCommand& command);

} // namespace RodPlan
