#include "PlanOutput.h"

#include "ConsoleText.h"

#include <RodDisplay/planfile/PlanFile.h>

#include <RodDisplay/planfigure/PlanOutput.h>
#include <RodDisplay/planfigure/PlanText.h>
#include <RodDisplay/plansheets/SheetFiles.h>
#include <RodDisplay/widgets/EdgeGuard.h>

#include <QDate>
#include <QGuiApplication>
#include <QStringList>

namespace RodPlan {

int RunOutput(const PlanCommand& command) {
  RodDisplay::PlanFileRead read = RodDisplay::ReadPlanFile(command.plan);
  if (!read.plan) {
    PrintLines(stderr, read.messages);
    return 1;
  }
  RodDisplay::CutPlan& plan = *read.plan;
  if (!command.title.isNull()) plan.title = command.title.toStdString();
  if (const std::vector<RodDisplay::PlanProblem> problems = plan.validate(); !problems.empty()) {
    QStringList lines;
    for (const RodDisplay::PlanProblem& problem : problems)
      lines << RodDisplay::PlanString(problem.message);
    PrintLines(stderr, {command.plan + ": " + lines.join(u'\n')});
    return 1;
  }
  RodDisplay::PlanSaveOptions options;
  options.pngScale = command.scale;
  const std::string output = command.output.toStdString();
  const auto failure = RodDisplay::Guarded([&] {
    switch (command.mode) {
    case CommandMode::Sheets:
      RodDisplay::SaveCuttingSheets(plan, output, QDate::currentDate().toString(Qt::ISODate));
      break;
    case CommandMode::Labels:
      RodDisplay::SaveLabels(plan, output,
                             RodDisplay::LabelLayoutNamed(command.labelLayout.toStdString()));
      break;
    default:
      // As the view groups them by default, in the application's font.
      RodDisplay::WritePlan(plan, RodDisplay::GroupIdentical(plan), command.output,
                            QGuiApplication::font(), options);
    }
  });
  if (failure) {
    PrintLines(stderr, {*failure});
    return 1;
  }
  return 0;
}

} // namespace RodPlan
