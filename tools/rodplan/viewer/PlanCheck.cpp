/*
 * Reads the plan and lets the outcome choose both the stream and the exit status.
 */
#include "PlanCheck.h"

#include "ConsoleText.h"

#include <reader/PlanFile.h>
#include <reader/PlanReport.h>

#include <RodDisplay/platform/runtime/Errors.h>

namespace RodPlan {

int RunCheck(const QString& path) {
  const PlanFileRead read = ReadPlanFile(path);
  if (!read.plan) {
    PrintLines(stderr, read.messages);
    return 1;
  }
  // The whole summary is built before printing starts, so an overflow leaves nothing on standard
  // output.
  try {
    PrintLines(stdout, SummaryLines(*read.plan));
  } catch (const RodDisplay::Exception& error) {
    PrintLines(stderr, {path + ": " + QString::fromStdString(error.Message())});
    return 1;
  }
  return 0;
}

} // namespace RodPlan
