/*
 * Turns the plan's UTF-8 texts, lengths and stock names into the strings that the sheets and
 * labels print.
 */
#include <RodDisplay/plansheets/PaperText.h>

namespace RodDisplay {

QString PaperString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString PaperLength(const CutPlan& plan, int32_t steps) {
  return PaperString(plan.formatWithUnit(steps));
}

// `stock` must be an index into the plan's stocks; it counts from 0, the printed number from 1.
QString StockName(const CutPlan& plan, size_t stock) {
  const StockKind& kind = plan.stocks[stock];
  const QString name =
      kind.label.empty() ? QStringLiteral("Stock %1").arg(stock + 1) : PaperString(kind.label);
  return name + QStringLiteral(", ") + PaperLength(plan, kind.length);
}

} // namespace RodDisplay
