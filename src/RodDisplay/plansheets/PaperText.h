#pragma once
// The plan's texts as the sheets and labels print them.

#include <RodDisplay/plan/CutPlan.h>

#include <QString>

#include <string_view>

namespace RodDisplay {

QString PaperString(std::string_view utf8);
// "1203.5 mm".
QString PaperLength(const CutPlan& plan, int32_t steps);
// "6 m bar, 6000 mm", or "Stock 2, 12000 mm" for a stock kind without a label.
QString StockName(const CutPlan& plan, size_t stock);

} // namespace RodDisplay
