#pragma once
// rodplan's command line, read by QCommandLineParser:
//   rodplan PLAN                       the plan in a window
//   rodplan PLAN --check               validate, print the summary
//   rodplan PLAN --pdf OUT.pdf [--title T]
//   rodplan PLAN --svg OUT.svg [--title T]
//   rodplan PLAN --png OUT.png [--scale 2] [--title T]
//   rodplan PLAN --sheets OUT.pdf [--title T]
//   rodplan PLAN --labels OUT.pdf [--label-layout a4-3x8] [--title T]
//   rodplan solve ORDER [--plan OUT] [--pdf OUT] [--svg OUT] [--png OUT] [--time-limit S]

#include "SolveCommand.h"

#include <QString>
#include <QStringList>

namespace RodPlan {

enum class CommandMode { Window, Check, Pdf, Svg, Png, Sheets, Labels, Solve, Help, Version };

struct PlanCommand {
  CommandMode mode = CommandMode::Window;
  QString plan;
  QString output;
  // For --png: pixels per unit of the plan's drawing.
  double scale = 1;
  // For --labels: the layout's name, as LabelLayoutNamed reads it.
  QString labelLayout = QStringLiteral("a4-3x8");
  // For an output: the heading instead of the plan's own title; null for the plan's.
  QString title;
  // For solve: the order and what to write.
  SolveCommand solve;
  // Set when the command line is wrong: what is wrong, for a line before the usage.
  QString error;
  QString usage;
};

// Reads the arguments (the program's name first). Needs no application object, so that the
// platform can be chosen from the mode before one is made.
PlanCommand ReadCommand(const QStringList& arguments);

// Whether the mode shows no window: it then runs on the offscreen platform, with no display.
bool RunsWithoutDisplay(CommandMode mode);

} // namespace RodPlan
