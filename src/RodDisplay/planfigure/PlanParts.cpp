#include <RodDisplay/planfigure/PlanParts.h>

#include <RodDisplay/plan/PlanArithmetic.h>
#include <RodDisplay/planfigure/PlanText.h>

#include <functional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace RodDisplay {

namespace {

struct PartKey {
  std::string_view part;
  int32_t length;
  bool operator==(const PartKey&) const = default;
};

struct PartKeyHash {
  size_t operator()(const PartKey& key) const {
    return std::hash<std::string_view>()(key.part) * 31 + std::hash<int32_t>()(key.length);
  }
};

// Adds the pattern to the entry's runs: the last run grows when the pattern follows it, a new
// one starts while there is room for it.
void AddPattern(PartsListEntry& entry, size_t pattern) {
  ++entry.patterns;
  if (!entry.runs.empty() && entry.runs.back().last + 1 == pattern) {
    entry.runs.back().last = pattern;
    return;
  }
  if (entry.runs.size() < MaxListedRuns) entry.runs.push_back({pattern, pattern});
}

} // namespace

std::vector<PartsListEntry> PartsList(const CutPlan& plan) {
  std::vector<PartsListEntry> list;
  // The pattern that last cut each entry, so that a pattern of several such pieces counts once.
  std::vector<size_t> lastPattern;
  std::unordered_map<PartKey, size_t, PartKeyHash> at;
  for (size_t p = 0; p < plan.patterns.size(); ++p) {
    const PlanPattern& pattern = plan.patterns[p];
    for (const PlanPiece& piece : pattern.pieces) {
      const auto [found, added] = at.try_emplace(PartKey{piece.part, piece.length}, list.size());
      if (added) {
        list.push_back({piece.part, piece.length, 0, {}, {}, 0});
        lastPattern.push_back(p);
        AddPattern(list.back(), p);
      }
      PartsListEntry& entry = list[found->second];
      entry.cut = PlanArithmetic::Add(entry.cut, pattern.repeat);
      if (lastPattern[found->second] != p) {
        lastPattern[found->second] = p;
        AddPattern(entry, p);
      }
    }
  }
  for (const OrderedPart& order : plan.ordered) {
    const auto [found, added] = at.try_emplace(PartKey{order.part, order.length}, list.size());
    if (added) list.push_back({order.part, order.length, 0, {}, {}, 0});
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
  if (entry.patterns == 0) return line;
  line += entry.patterns == 1 ? QStringLiteral(" in pattern ") : QStringLiteral(" in patterns ");
  int64_t listed = 0;
  for (size_t i = 0; i < entry.runs.size(); ++i) {
    const PatternRun& run = entry.runs[i];
    if (i > 0) line += QStringLiteral(", ");
    line += QString::number(run.first + 1);
    if (run.last > run.first) line += u'-' + QString::number(run.last + 1);
    listed += static_cast<int64_t>(run.last - run.first + 1);
  }
  if (listed < entry.patterns)
    line += QStringLiteral(" and ") + QString::number(entry.patterns - listed) +
            QStringLiteral(" more");
  return line;
}

} // namespace RodDisplay
