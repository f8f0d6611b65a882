#pragma once
// rodplan solve ORDER [--plan OUT.json|OUT.csv] [--pdf OUT.pdf] [--svg OUT.svg] [--png OUT.png]
// [--sheets OUT.pdf] [--labels OUT.pdf [--label-layout L]] [--time-limit S]: the order's cheapest
// plan, its summary and how close it is to the bound, and the files asked for. A plan file named
// "solve" is opened as ./solve.

#include <QList>
#include <QString>
#include <QStringList>

namespace RodPlan {

struct SolveCommand {
  QString order;
  // --plan: the plan file, JSON or CSV by its name; empty for none.
  QString planFile;
  // --pdf, --svg, --png: the plan drawn, each written by its file name's extension; --sheets and
  // --labels: its paper for the saw. In the order of the options.
  struct Output {
    enum class Kind { Drawing, Sheets, Labels } kind = Kind::Drawing;
    QString path;
  };
  QList<Output> outputs;
  QString labelLayout = QStringLiteral("a4-3x8");
  double timeLimitSeconds = 30;
};

struct PlanCommand;

// Whether the arguments (the program's name first) ask for the solve form.
bool IsSolveCommand(const QStringList& arguments);
// Reads the solve form into the command (its mode, its error); the usage is the caller's.
void ReadSolveCommand(const QStringList& arguments, PlanCommand& command);
// The solve form's part of the usage.
QString SolveUsage(const QString& program);

// 0 when the order is solved, its lines printed and every file written; 1, with the reasons on
// standard error and no file written, for an order that does not read or has no plan; 1 also
// when a file cannot be written. Needs a QApplication where drawings are asked for (the
// offscreen platform does).
int RunSolve(const SolveCommand& command);

} // namespace RodPlan
