/*
 * Turns the argument list into one PlanCommand and reports a wrong line through its error text,
 * printing nothing itself. The usage is filled in first, so that it is there on each way out. A
 * solve line is handed whole to ReadSolveCommand before the option parser sees it, and help and
 * version return before the plan and mode rules apply. What remains is checked in a fixed order
 * where the first broken rule sets the error, and only then are the plan, title, layout and scale
 * copied.
 */
#include "PlanCommand.h"

#include <RodDisplay/plansheets/LabelSheets.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QCommandLineParser>
#include <QFileInfo>

namespace RodPlan {

namespace {

// A PNG's pixels per figure pixel: below a tenth the plan's text is a pixel high and no longer
// readable, and the picture of a narrow plan rounds to a few pixels; above 8 it grows past what
// a picture may hold for any but a short plan.
constexpr double MinScale = 0.1;
constexpr double MaxScale = 8;

} // namespace

PlanCommand ReadCommand(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Shows, checks and saves a cutting plan written as JSON or CSV "
                     "(docs/plan-format.md). Exit status: 0 done, 1 a problem with the plan or "
                     "a file, 2 a wrong command line."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption check(QStringLiteral("check"),
                                 QStringLiteral("Validate the plan and print its summary."));
  const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Write the plan as PDF."),
                               QStringLiteral("file"));
  const QCommandLineOption svg(QStringLiteral("svg"), QStringLiteral("Write the plan as SVG."),
                               QStringLiteral("file"));
  const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("Write the plan as PNG."),
                               QStringLiteral("file"));
  const QCommandLineOption scale(QStringLiteral("scale"),
                                 QStringLiteral("Pixels per point of the PNG (default 1, from "
                                                "0.1 to 8)."),
                                 QStringLiteral("factor"));
  const QCommandLineOption title(QStringLiteral("title"),
                                 QStringLiteral("Heading of the written file instead of the "
                                                "plan's title."),
                                 QStringLiteral("text"));
  const QCommandLineOption sheets(
      QStringLiteral("sheets"),
      QStringLiteral("Write the cutting sheets as PDF: every rod in the order it is cut."),
      QStringLiteral("file"));
  const QCommandLineOption labels(
      QStringLiteral("labels"),
      QStringLiteral("Write a label with a QR code for every piece cut, as PDF."),
      QStringLiteral("file"));
  const QCommandLineOption labelLayout(
      QStringLiteral("label-layout"),
      QStringLiteral("The labels' paper: a4-3x8 (default), a4-3x7, a4-2x7, or roll-WxH for a "
                     "roll of labels W by H mm."),
      QStringLiteral("layout"));
  parser.addOptions({check, pdf, svg, png, sheets, labels, labelLayout, scale, title});
  parser.addPositionalArgument(QStringLiteral("PLAN"),
                               QStringLiteral("The plan file (.json or .csv)."));

  PlanCommand command;
  // Without an application object Qt cannot name the program in the usage; the command line can.
  const QString program =
      arguments.isEmpty() ? QStringLiteral("rodplan") : QFileInfo(arguments.front()).fileName();
  // The help text lists what the parser holds at this moment, so it is taken after the options and
  // the positional argument have been added.
  command.usage = parser.helpText().replace(QStringLiteral("<executable_name>"), program) + "\n" +
                  SolveUsage(program);
  // A solve line has options of its own, such as --time-limit, that are not added above; parse
  // would refuse them as unknown.
  if (IsSolveCommand(arguments)) {
    ReadSolveCommand(arguments, command);
    return command;
  }
  // Unlike QCommandLineParser::process, parse neither prints nor ends the program, which leaves
  // errors, help and version to the caller. The mode is still Window after a failure here, so
  // error must be looked at before mode.
  if (!parser.parse(arguments)) {
    command.error = parser.errorText();
    return command;
  }
  if (parser.isSet(help)) {
    command.mode = CommandMode::Help;
    return command;
  }
  if (parser.isSet(version)) {
    command.mode = CommandMode::Version;
    return command;
  }
  int modes = 0;
  // The loop does not stop at the first hit, because modes has to count them. With --pdf a.pdf
  // --png b.png it ends at 2 and the mode is Png, the later in this list, until the rules below
  // refuse the line; with none of them the mode stays Window.
  for (const auto& [option, mode] :
       {std::pair{&check, CommandMode::Check}, std::pair{&pdf, CommandMode::Pdf},
        std::pair{&svg, CommandMode::Svg}, std::pair{&png, CommandMode::Png},
        std::pair{&sheets, CommandMode::Sheets}, std::pair{&labels, CommandMode::Labels}})
    if (parser.isSet(*option)) {
      ++modes;
      command.mode = mode;
      if (mode != CommandMode::Check) command.output = parser.value(*option);
    }
  const QStringList plans = parser.positionalArguments();
  // The count of modes is tested before the rules for --scale, --title and --label-layout, which
  // compare with command.mode and mean something only when at most one mode was given.
  if (plans.size() != 1)
    command.error = plans.isEmpty() ? QStringLiteral("No plan file given.")
                                    : QStringLiteral("One plan file at a time.");
  else if (modes > 1)
    command.error = QStringLiteral(
        "Only one of --check, --pdf, --svg, --png, --sheets and --labels at a time.");
  else if (parser.isSet(scale) && command.mode != CommandMode::Png)
    command.error = QStringLiteral("--scale is for --png.");
  else if (parser.isSet(title) &&
           (command.mode == CommandMode::Window || command.mode == CommandMode::Check))
    command.error = QStringLiteral("--title is for --pdf, --svg, --png, --sheets and --labels.");
  else if (parser.isSet(labelLayout) && command.mode != CommandMode::Labels)
    command.error = QStringLiteral("--label-layout is for --labels.");
  else if (modes == 1 && command.mode != CommandMode::Check && command.output.isEmpty())
    command.error = QStringLiteral("The output file name is empty.");
  if (!command.error.isEmpty()) return command;
  command.plan = plans.front();
  // A title not given stays null, and RunOutput tests isNull to keep the plan's own.
  if (parser.isSet(title)) command.title = parser.value(title);
  if (parser.isSet(labelLayout)) {
    command.labelLayout = parser.value(labelLayout);
    // The layout returned is dropped: the call is made for the exception it throws on a wrong
    // name, so that the mistake is found before any plan is read.
    try {
      RodDisplay::LabelLayoutNamed(command.labelLayout.toStdString());
    } catch (const RodDisplay::Exception& e) {
      command.error = QString::fromStdString(e.Message()) + u'.';
    }
  }
  if (parser.isSet(scale)) {
    bool ok = false;
    command.scale = parser.value(scale).toDouble(&ok);
    if (!ok || !(command.scale >= MinScale) || !(command.scale <= MaxScale))
      command.error = QStringLiteral("--scale takes a number from 0.1 to 8, not \"") +
                      parser.value(scale) + QStringLiteral("\".");
  }
  return command;
}

// Help and Version count as well, so a mode added to the enum runs without a display unless it is
// excluded here.
bool RunsWithoutDisplay(CommandMode mode) {
  return mode != CommandMode::Window;
}

} // namespace RodPlan
