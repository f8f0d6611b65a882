/*
 * Turns the totals computed by plan.summary() into lines of text in a fixed order, leaving out the
 * title when it is empty.
 */
#include "PlanReport.h"

#include <RodDisplay/plan/PlanArithmetic.h>

namespace RodPlan {

QStringList SummaryLines(const RodDisplay::CutPlan& plan) {
  const RodDisplay::PlanSummary summary = plan.summary();
  QStringList lines;
  if (!plan.title.empty()) lines << QString::fromStdString(plan.title);
  lines << QStringLiteral("Patterns: %1").arg(plan.patterns.size());
  for (size_t s = 0; s < plan.stocks.size(); ++s) {
    const RodDisplay::StockKind& stock = plan.stocks[s];
    const QString length = QString::fromStdString(plan.formatWithUnit(stock.length));
    const QString name =
        stock.label.empty() ? length : QString::fromStdString(stock.label) + " (" + length + ")";
    lines << QStringLiteral("Rods of %1: %2").arg(name).arg(summary.rodsPerStock[s]);
  }
  // Summed with Add instead of a plain +, so that a total beyond 64 bits raises an error.
  int64_t pieces = 0;
  for (const RodDisplay::PartCount& part : summary.parts)
    pieces = RodDisplay::PlanArithmetic::Add(pieces, part.count);
  lines << QStringLiteral("Pieces: %1").arg(pieces);
  // The offcut is counted in steps and needs the plan's decimals to become a length.
  QString offcut = QString::fromStdString(RodDisplay::FormatSteps(summary.offcut, plan.decimals));
  if (!plan.unit.empty()) offcut += " " + QString::fromStdString(plan.unit);
  lines << QStringLiteral("Offcut: ") + offcut;
  // One digit after the point: 95.26 prints as 95.3. The second percent sign has no digit after
  // it, so arg() leaves it alone.
  lines << QStringLiteral("Yield: %1 %").arg(summary.yieldPercent, 0, 'f', 1);
  return lines;
}

} // namespace RodPlan
