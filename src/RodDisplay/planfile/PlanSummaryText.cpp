/*
 * Lays out the totals that CutPlan::summary computes as display lines in a fixed order, with one
 * line for each stock kind. Lengths are formatted in the plan's own decimals and unit.
 */
#include <RodDisplay/planfile/PlanSummaryText.h>

#include <RodDisplay/plan/PlanFigures.h>

namespace RodDisplay {

QStringList PlanSummaryLines(const CutPlan& plan) {
  const PlanSummary summary = plan.summary();
  QStringList lines;
  if (!plan.title.empty()) lines << QString::fromStdString(plan.title);
  // Counts the patterns listed, not the rods cut: a pattern with a repeat of 5 adds one here.
  lines << QStringLiteral("Patterns: %1").arg(plan.patterns.size());
  for (size_t s = 0; s < plan.stocks.size(); ++s) {
    const StockKind& stock = plan.stocks[s];
    const QString length = QString::fromStdString(plan.formatWithUnit(stock.length));
    // Without a label the length stands alone, as in "Rods of 6000 mm: 14".
    const QString name =
        stock.label.empty() ? length : QString::fromStdString(stock.label) + " (" + length + ")";
    // Concatenated, not arg()'d: a label such as "L%1" must come out as it stands.
    lines << QStringLiteral("Rods of ") + name + QStringLiteral(": ") +
                 QString::number(summary.rodsPerStock[s]);
  }
  lines << QStringLiteral("Pieces: %1").arg(summary.pieces);
  QString offcut = QString::fromStdString(FormatSteps(summary.offcut, plan.decimals));
  // The blank goes in with the unit, so a plan without one gets no trailing space.
  if (!plan.unit.empty()) offcut += " " + QString::fromStdString(plan.unit);
  lines << QStringLiteral("Offcut: ") + offcut;
  lines << QStringLiteral("Yield: ") + QString::fromStdString(FormatTenths(summary.yieldTenths)) +
               QStringLiteral(" %");
  return lines;
}

} // namespace RodDisplay
