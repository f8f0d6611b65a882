/*
 * Turns the reading of one plan file into text and an exit status: the reader's messages or a
 * thrown error go to standard error with 1, the summary to standard output with 0.
 */
#include "PlanCheck.h"

#include "ConsoleText.h"

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanSummaryText.h>

#include <RodDisplay/platform/runtime/Errors.h>

namespace RodPlan {

int RunCheck(const QString& path) {
  const RodDisplay::PlanFileRead read = RodDisplay::ReadPlanFile(path);
  if (!read.plan) {
    PrintLines(stderr, read.messages);
    return 1;
  }
  try {
    PrintLines(stdout, RodDisplay::PlanSummaryLines(*read.plan));
  } catch (const RodDisplay::Exception& error) {
    PrintLines(stderr, {path + ": " + QString::fromStdString(error.Message())});
    return 1;
  }
  return 0;
}

} // namespace RodPlan
