#include "PlanOutput.h"

#include "ConsoleText.h"
#include "SameFile.h"
#include "StreamedOutput.h"

#include <RodDisplay/planfile/PlanFile.h>

#include <RodDisplay/planfigure/PlanOutput.h>
#include <RodDisplay/planfigure/PlanText.h>
#include <RodDisplay/plansheets/SheetFiles.h>
#include <RodDisplay/widgets/EdgeGuard.h>

#include <QDate>
#include <QGuiApplication>
#include <QStringList>

namespace RodPlan {

std::optional<QString> WritePlanOutput(const RodDisplay::CutPlan& plan, CommandMode mode,
                                       const QString& path, double pngScale,
                                       const QString& labelLayout) {
  const std::string output = path.toStdString();
  return RodDisplay::Guarded([&] {
    switch (mode) {
    case CommandMode::Sheets:
      RodDisplay::SaveCuttingSheets(plan, output, QDate::currentDate().toString(Qt::ISODate));
      break;
    case CommandMode::Labels:
      RodDisplay::SaveLabels(plan, output, RodDisplay::LabelLayoutNamed(labelLayout.toStdString()));
      break;
    default: {
      RodDisplay::PlanSaveOptions options;
      options.pngScale = pngScale;
      RodDisplay::WritePlan(plan, RodDisplay::GroupIdentical(plan), path, QGuiApplication::font(),
                            options);
    }
    }
  });
}

int RunOutput(const PlanCommand& command) {
  // Checked before anything is read or made: the plan file stays as it is.
  if (IsSameFile(command.output, command.plan)) {
    PrintLines(stderr,
               {QStringLiteral("Cannot write ") + command.output +
                QStringLiteral(": it is the plan file being read, which it would replace")});
    return 1;
  }
  // A plan drawn to SVG or PDF is read a pattern at a time where it can be, so that a large one
  // is never held whole; any problem sends it to the whole read below, which reports it.
  if (command.mode == CommandMode::Svg || command.mode == CommandMode::Pdf) {
    const StreamedOutput streamed = WriteStreamedOutput(command);
    if (streamed.failure) PrintLines(stderr, {*streamed.failure});
    if (streamed.written) return streamed.failure ? 1 : 0;
  }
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
      lines << command.plan + QStringLiteral(": ") + RodDisplay::PlanString(problem.message);
    PrintLines(stderr, lines);
    return 1;
  }
  const std::optional<QString> failure =
      WritePlanOutput(plan, command.mode, command.output, command.scale, command.labelLayout);
  if (failure) {
    PrintLines(stderr, {*failure});
    return 1;
  }
  return 0;
}

} // namespace RodPlan
