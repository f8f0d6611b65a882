#include <RodDisplay/planfigure/PlanParts.h>

#include <RodDisplay/planfigure/PlanText.h>

#include <map>
#include <utility>

namespace RodDisplay {

std::vector<PartsListEntry> PartsList(const CutPlan& plan) {
  std::vector<PartsListEntry> list;
  std::map<std::pair<std::string, int32_t>, size_t> at;
  for (const PartCount& count : plan.summary().parts) {
    at.emplace(std::make_pair(count.part, count.length), list.size());
    list.push_back({count.part, count.length, count.count, {}, {}});
  }
  for (size_t p = 0; p < plan.patterns.size(); ++p)
    for (const PlanPiece& piece : plan.patterns[p].pieces) {
      std::vector<size_t>& patterns = list[at.at({piece.part, piece.length})].patterns;
      if (patterns.empty() || patterns.back() != p) patterns.push_back(p);
    }
  for (const OrderedPart& order : plan.ordered) {
    const auto [found, added] = at.emplace(std::make_pair(order.part, order.length), list.size());
    if (added) list.push_back({order.part, order.length, 0, {}, {}});
    PartsListEntry& entry = list[found->second];
    entry.ordered = entry.ordered.value_or(0) + order.quantity;
  }
  return list;
}

QString PartsListLine(const CutPlan& plan, const PartsListEntry& entry) {
  QString line = entry.part.empty() ? QStringLiteral("(no part)") : PlanString(entry.part);
  line += QStringLiteral(", ") + LengthText(plan, entry.length) + QStringLiteral(": ");
  if (entry.ordered) {
    line += QString::number(*entry.ordered) + QStringLiteral(" ordered, ");
    line += QString::number(entry.cut) + QStringLiteral(" cut");
    const int64_t over = entry.cut - *entry.ordered;
    if (over > 0) line += QStringLiteral(", ") + QString::number(over) + QStringLiteral(" over");
    if (over < 0) line += QStringLiteral(", ") + QString::number(-over) + QStringLiteral(" short");
  } else {
    line += QString::number(entry.cut) + QStringLiteral(" cut");
  }
  if (entry.patterns.empty()) return line;
  line +=
      entry.patterns.size() == 1 ? QStringLiteral(" in pattern ") : QStringLiteral(" in patterns ");
  // Neighbouring patterns as a range: "1-4, 7".
  const std::vector<size_t>& patterns = entry.patterns;
  for (size_t i = 0; i < patterns.size();) {
    size_t end = i + 1;
    while (end < patterns.size() && patterns[end] == patterns[end - 1] + 1)
      ++end;
    if (i > 0) line += QStringLiteral(", ");
    line += QString::number(patterns[i] + 1);
    if (end - i > 1) line += u'-' + QString::number(patterns[end - 1] + 1);
    i = end;
  }
  return line;
}

} // namespace RodDisplay
