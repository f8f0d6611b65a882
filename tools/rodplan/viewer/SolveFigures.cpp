#include "SolveFigures.h"

#include <RodDisplay/plan/CutPlan.h>

#include <optional>

namespace RodPlan {

namespace {

using RodDisplay::CutOrder;

// The cost of a rod when every stock kind's is the same: costs are then rods.
std::optional<int64_t> CostOfEveryRod(const CutOrder& order) {
  std::optional<int64_t> cost;
  for (size_t s = 0; s < order.stocks.size(); ++s) {
    if (cost && *cost != order.costOf(s)) return std::nullopt;
    cost = order.costOf(s);
  }
  return cost;
}

bool NamesCosts(const CutOrder& order) {
  for (const RodDisplay::OrderStock& stock : order.stocks)
    if (stock.cost) return true;
  return false;
}

// A cost as the order counts it: money where it names costs, else rod length in its unit.
QString CostText(const CutOrder& order, int64_t cost) {
  if (NamesCosts(order)) return QString::number(cost);
  QString text = QString::fromStdString(RodDisplay::FormatSteps(cost, order.decimals));
  if (!order.unit.empty()) text += " " + QString::fromStdString(order.unit);
  return text;
}

// "optimal", or how far above the bound at most, in tenths of a percent rounded up.
QString Against(int64_t value, int64_t bound) {
  if (value <= bound) return QStringLiteral("optimal");
  if (bound <= 0) return QStringLiteral("no bound above 0");
  // Values are at most rods times a 32-bit cost, so a thousand times the gap fits 64 bits.
  const int64_t tenths = ((value - bound) * 1000 + bound - 1) / bound;
  return QStringLiteral("within %1.%2 %").arg(tenths / 10).arg(tenths % 10);
}

} // namespace

QStringList SolveResultLines(const CutOrder& order, const RodDisplay::SolveResult& result) {
  QStringList lines;
  if (result.rodBound)
    lines << QStringLiteral("Rods: %1 (lower bound %2: %3)")
                 .arg(result.rods)
                 .arg(*result.rodBound)
                 .arg(Against(result.rods, *result.rodBound));
  else
    lines << QStringLiteral("Rods: %1").arg(result.rods);
  if (!result.rodBound || NamesCosts(order)) {
    const QString name =
        NamesCosts(order) ? QStringLiteral("Cost") : QStringLiteral("Stock length");
    lines << name + QStringLiteral(": ") + CostText(order, result.cost) +
                 QStringLiteral(" (lower bound ") + CostText(order, result.costBound) +
                 QStringLiteral(": ") + Against(result.cost, result.costBound) +
                 QStringLiteral(")");
  }
  return lines;
}

QString SolveProgressText(const CutOrder& order, const RodDisplay::SolveProgress& progress) {
  if (const std::optional<int64_t> rod = CostOfEveryRod(order)) {
    const int64_t bound = (progress.bound + *rod - 1) / *rod;
    if (!progress.best) return QStringLiteral("Bound %1 rods").arg(bound);
    return QStringLiteral("Best %1 rods, bound %2").arg(*progress.best / *rod).arg(bound);
  }
  if (!progress.best) return QStringLiteral("Bound ") + CostText(order, progress.bound);
  return QStringLiteral("Best ") + CostText(order, *progress.best) + QStringLiteral(", bound ") +
         CostText(order, progress.bound);
}

} // namespace RodPlan
