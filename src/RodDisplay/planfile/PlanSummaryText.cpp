#include <RodDisplay/planfile/PlanSummaryText.h>

namespace RodDisplay {

QStringList PlanSummaryLines(const CutPlan& plan) {
  const PlanSummary summary = plan.summary();
  QStringList lines;
  if (!plan.title.empty()) lines << QString::fromStdString(plan.title);
  lines << QStringLiteral("Patterns: %1").arg(plan.patterns.size());
  for (size_t s = 0; s < plan.stocks.size(); ++s) {
    const StockKind& stock = plan.stocks[s];
    const QString length = QString::fromStdString(plan.formatWithUnit(stock.length));
    const QString name =
        stock.label.empty() ? length : QString::fromStdString(stock.label) + " (" + length + ")";
    lines << QStringLiteral("Rods of %1: %2").arg(name).arg(summary.rodsPerStock[s]);
  }
  lines << QStringLiteral("Pieces: %1").arg(summary.pieces);
  QString offcut = QString::fromStdString(FormatSteps(summary.offcut, plan.decimals));
  if (!plan.unit.empty()) offcut += " " + QString::fromStdString(plan.unit);
  lines << QStringLiteral("Offcut: ") + offcut;
  lines << QStringLiteral("Yield: %1 %").arg(summary.yieldPercent, 0, 'f', 1);
  return lines;
}

} // namespace RodDisplay
