#include <RodDisplay/planfigure/PlanParts.h>

#include <RodDisplay/planfigure/PlanText.h>

#include <RodDisplay/plan/PlanArithmetic.h>

#include <map>
#include <utility>

namespace RodDisplay {

void PartsListTally::add(size_t index, const PlanPattern& pattern) {
  for (const PlanPiece& piece : pattern.pieces) {
    const auto [found, added] =
        at_.try_emplace(std::make_pair(piece.part, piece.length), list_.size());
    if (added) list_.push_back({piece.part, piece.length, 0, {}, {}});
    PartsListEntry& entry = list_[found->second];
    entry.cut = PlanArithmetic::Add(entry.cut, pattern.repeat);
    const auto number = static_cast<uint32_t>(index);
    if (entry.patterns.empty() || entry.patterns.back() != number) entry.patterns.push_back(number);
  }
}

std::vector<PartsListEntry> PartsListTally::finish(const std::vector<OrderedPart>& ordered) {
  for (const OrderedPart& order : ordered) {
    const auto [found, added] = at_.emplace(std::make_pair(order.part, order.length), list_.size());
    if (added) list_.push_back({order.part, order.length, 0, {}, {}});
    PartsListEntry& entry = list_[found->second];
    entry.ordered = entry.ordered.value_or(0) + order.quantity;
  }
  at_.clear();
  for (PartsListEntry& entry : list_)
    entry.patterns.shrink_to_fit();
  return std::move(list_);
}

std::vector<PartsListEntry> PartsList(const CutPlan& plan) {
  PartsListTally tally;
  for (size_t p = 0; p < plan.patterns.size(); ++p)
    tally.add(p, plan.patterns[p]);
  return tally.finish(plan.ordered);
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
  const std::vector<uint32_t>& patterns = entry.patterns;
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

void ForEachPartsLine(const CutPlan& plan, const std::vector<PartsListEntry>& parts, int width,
                      const PlanMetrics& m,
                      const std::function<void(size_t index, const QString& line)>& line) {
  size_t index = 0;
  line(index++, QStringLiteral("Parts"));
  for (const PartsListEntry& entry : parts)
    for (const QString& wrapped : WrapWords(PartsListLine(plan, entry), width, m))
      line(index++, wrapped);
}

} // namespace RodDisplay
