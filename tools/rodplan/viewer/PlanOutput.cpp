/*
 * Reads the plan, gives it to a PlanView that is never shown and has the view write the file. A
 * failure at any step prints its problem and returns 1 before the next step starts.
 */
#include "PlanOutput.h"

#include "ConsoleText.h"

#include <reader/PlanFile.h>

#include <RodDisplay/widgets/PlanView.h>

namespace RodPlan {

int RunOutput(const PlanCommand& command) {
  PlanFileRead read = ReadPlanFile(command.plan);
  if (!read.plan) {
    PrintLines(stderr, read.messages);
    return 1;
  }
  // Replaced here because the view receives the plan as const.
  if (!command.title.isNull()) read.plan->title = command.title.toStdString();
  RodDisplay::PlanView view;
  QString problem;
  // Connected before setPlan so that the reason for a refusal is caught while that call runs.
  QObject::connect(&view, &RodDisplay::PlanView::errorOccurred,
                   [&problem](const QString& message) { problem = message; });
  if (!view.setPlan(std::make_shared<const RodDisplay::CutPlan>(std::move(*read.plan)))) {
    PrintLines(stderr, {command.plan + ": " + problem});
    return 1;
  }
  RodDisplay::PlanSaveOptions options;
  options.pngScale = command.scale;
  if (!view.savePlan(command.output, options)) {
    PrintLines(stderr, {view.lastError()});
    return 1;
  }
  return 0;
}

} // namespace RodPlan
