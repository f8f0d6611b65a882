/*
 * Takes the solve form from the command line to its files. ReadSolveCommand fills a PlanCommand by
 * the same option table that SolveUsage prints, and leaves any mistake in its error for the caller
 * to act on. RunSolve then reads the order, solves it, prints the summary, and writes the plan
 * file before the drawings and papers. It returns 1 at the first step that fails, with the reason
 * on standard error.
 */
#include "SolveCommand.h"

#include "ConsoleText.h"
#include "PlanCommand.h"
#include "PlanOutput.h"
#include "SolveFigures.h"

#include <RodDisplay/optimiser/Optimiser.h>
#include <RodDisplay/planfile/OrderFile.h>
#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanSummaryText.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <QCommandLineParser>

#include <cmath>

namespace RodPlan {

namespace {

const QString SolveWord = QStringLiteral("solve");

// The options as members, so that one object both registers them with the parser and asks for
// their values. RodDisplay has a SolveOptions too, the search's settings, which RunSolve names in
// full.
struct SolveOptions {
  QCommandLineOption plan{QStringLiteral("plan"),
                          QStringLiteral("Write the plan as JSON or CSV, by the file's name."),
                          QStringLiteral("file")};
  // The plan drawn, each by its option; the paper outputs join these.
  QCommandLineOption pdf{QStringLiteral("pdf"), QStringLiteral("Write the plan as PDF."),
                         QStringLiteral("file")};
  QCommandLineOption svg{QStringLiteral("svg"), QStringLiteral("Write the plan as SVG."),
                         QStringLiteral("file")};
  QCommandLineOption png{QStringLiteral("png"), QStringLiteral("Write the plan as PNG."),
                         QStringLiteral("file")};
  QCommandLineOption sheets{QStringLiteral("sheets"),
                            QStringLiteral("Write the cutting sheets as PDF."),
                            QStringLiteral("file")};
  QCommandLineOption labels{QStringLiteral("labels"),
                            QStringLiteral("Write a label for every piece cut, as PDF."),
                            QStringLiteral("file")};
  // The defaults named here and at the time limit are help text only: the values in force are the
  // initialisers in SolveCommand, so both places must change together.
  QCommandLineOption labelLayout{QStringLiteral("label-layout"),
                                 QStringLiteral("The labels' paper: a4-3x8 (default), a4-3x7, "
                                                "a4-2x7, or roll-WxH."),
                                 QStringLiteral("layout")};
  QCommandLineOption timeLimit{QStringLiteral("time-limit"),
                               QStringLiteral("Seconds the search may take (default 30); it "
                                              "then keeps the best plan so far."),
                               QStringLiteral("seconds")};

  // The positional arguments are declared for the usage text, in the order they are typed; the
  // word "solve" itself is taken out before parsing.
  void addTo(QCommandLineParser& parser) const {
    parser.addOptions({plan, pdf, svg, png, sheets, labels, labelLayout, timeLimit});
    parser.addPositionalArgument(SolveWord, QStringLiteral("Solve an order."));
    parser.addPositionalArgument(QStringLiteral("ORDER"),
                                 QStringLiteral("The order file (.json or .csv, "
                                                "docs/order-format.md)."));
  }
};

// The solve form's arguments without the word "solve", which QCommandLineParser would take for
// a positional argument of its own.
QStringList WithoutSolveWord(QStringList arguments) {
  // Index 0, the program's name, stays because the parser skips it: "rodplan solve a.json" becomes
  // "rodplan a.json". Index 1 must exist, which IsSolveCommand has to establish first.
  arguments.removeAt(1);
  return arguments;
}

} // namespace

// Only the exact word straight after the program's name counts, so "rodplan a.json solve" is not
// the solve form.
bool IsSolveCommand(const QStringList& arguments) {
  return arguments.size() > 1 && arguments[1] == SolveWord;
}

QString SolveUsage(const QString& program) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Makes the cheapest cutting plan for an order and says how close it is to "
                     "the best any plan can be."));
  SolveOptions().addTo(parser);
  // Qt writes this placeholder where no application object exists yet to give the program's name.
  return parser.helpText().replace(QStringLiteral("<executable_name>"), program);
}

// Stops at the first mistake, with the later fields still at their defaults, so the error must be
// looked at before command.solve is run.
void ReadSolveCommand(const QStringList& arguments, PlanCommand& command) {
  command.mode = CommandMode::Solve;
  QCommandLineParser parser;
  const SolveOptions options;
  options.addTo(parser);
  // parse reports a mistake by its result, where process would print it and end the program.
  if (!parser.parse(WithoutSolveWord(arguments))) {
    command.error = parser.errorText();
    return;
  }
  const QStringList orders = parser.positionalArguments();
  if (orders.size() != 1) {
    command.error = orders.isEmpty() ? QStringLiteral("No order file given.")
                                     : QStringLiteral("One order file at a time.");
    return;
  }
  SolveCommand& solve = command.solve;
  solve.order = orders.front();
  // This list fixes the order of the outputs, however the options were typed. An option given
  // twice counts once, with its last value: "--pdf a.pdf --pdf b.pdf" writes b.pdf.
  for (const QCommandLineOption* option : {&options.plan, &options.pdf, &options.svg, &options.png,
                                           &options.sheets, &options.labels}) {
    if (!parser.isSet(*option)) continue;
    const QString file = parser.value(*option);
    if (file.isEmpty()) {
      command.error = QStringLiteral("The output file name is empty.");
      return;
    }
    // The list holds pointers to the members of options, so comparing addresses tells which option
    // this is.
    if (option == &options.plan)
      solve.planFile = file;
    else
      solve.outputs.push_back({option == &options.sheets   ? SolveCommand::Output::Kind::Sheets
                               : option == &options.labels ? SolveCommand::Output::Kind::Labels
                                                           : SolveCommand::Output::Kind::Drawing,
                               file});
  }
  if (parser.isSet(options.labelLayout)) {
    // A layout without labels is refused rather than ignored, so that a forgotten --labels is
    // noticed.
    if (!parser.isSet(options.labels)) {
      command.error = QStringLiteral("--label-layout is for --labels.");
      return;
    }
    solve.labelLayout = parser.value(options.labelLayout);
  }
  if (parser.isSet(options.timeLimit)) {
    bool ok = false;
    solve.timeLimitSeconds = parser.value(options.timeLimit).toDouble(&ok);
    if (!ok || !std::isfinite(solve.timeLimitSeconds) || !(solve.timeLimitSeconds > 0))
      command.error = QStringLiteral("--time-limit takes a number of seconds above 0, not \"%1\".")
                          .arg(parser.value(options.timeLimit));
  }
}

int RunSolve(const SolveCommand& command) {
  const RodDisplay::OrderFileRead read = RodDisplay::ReadOrderFile(command.order);
  if (!read.order) {
    PrintLines(stderr, read.messages);
    return 1;
  }
  RodDisplay::SolveOptions options;
  options.timeLimitSeconds = command.timeLimitSeconds;
  const RodDisplay::SolveResult result = RodDisplay::Solve(*read.order, options);
  // The solver's own reasons are shown, each after the order's path; with none given, the time
  // limit is named as the cause.
  if (!result.plan) {
    QStringList reasons;
    for (const std::string& reason : result.reasons)
      reasons << command.order + ": " + QString::fromStdString(reason);
    if (reasons.isEmpty())
      reasons << command.order + QStringLiteral(": no plan was found within the time limit of %1 s")
                                     .arg(command.timeLimitSeconds);
    PrintLines(stderr, reasons);
    return 1;
  }
  const RodDisplay::CutPlan& plan = *result.plan;
  // The lines are gathered in full before any is printed, so an exception while they are made
  // leaves standard output empty.
  try {
    QStringList lines = RodDisplay::PlanSummaryLines(plan);
    lines << SolveResultLines(*read.order, result);
    if (result.status == RodDisplay::SolveStatus::Stopped)
      lines << QStringLiteral("Stopped at the time limit of %1 s: the best plan so far")
                   .arg(command.timeLimitSeconds);
    PrintLines(stdout, lines);
  } catch (const RodDisplay::Exception& error) {
    PrintLines(stderr, {command.order + ": " + QString::fromStdString(error.Message())});
    return 1;
  }
  // A failure here ends the run before any drawing is begun. Files written before a later failure
  // stay in place.
  if (!command.planFile.isEmpty()) {
    const QString failed = RodDisplay::WritePlanFile(plan, command.planFile);
    if (!failed.isEmpty()) {
      PrintLines(stderr, {failed});
      return 1;
    }
  }
  for (const SolveCommand::Output& output : command.outputs) {
    using Kind = SolveCommand::Output::Kind;
    // PDF, SVG and PNG drawings all go by the Pdf mode; the path's extension settles the format.
    const CommandMode mode = output.kind == Kind::Sheets   ? CommandMode::Sheets
                             : output.kind == Kind::Labels ? CommandMode::Labels
                                                           : CommandMode::Pdf;
    if (const std::optional<QString> failure =
            WritePlanOutput(plan, mode, output.path, 1, command.labelLayout)) {
      PrintLines(stderr, {*failure});
      return 1;
    }
  }
  return 0;
}

} // namespace RodPlan
