/*
 * Tallies a plan's pieces into one entry per distinct part and length, then words the entries as
 * text wrapped to a width. Patterns go in one at a time in plan order, the orders are joined last,
 * and finishing gives the list away. The map holds positions in the list, and the vector of last
 * patterns runs parallel to it.
 */
#include <RodDisplay/planfigure/PlanParts.h>

#include <RodDisplay/plan/PlanArithmetic.h>
#include <RodDisplay/planfigure/PlanText.h>

#include <cstdint>
#include <utility>

namespace RodDisplay {

namespace {

// Adds the pattern to the entry's runs: the last run grows when the pattern follows it, a new
// one starts while there is room for it.
void AddPattern(PartsListEntry& entry, size_t pattern) {
  ++entry.patterns;
  if (!entry.runs.empty() && entry.runs.back().last + 1 == pattern) {
    entry.runs.back().last = pattern;
    return;
  }
  // A pattern that finds no room is still in the count above, which is how the text knows how many
  // to report as more.
  if (entry.runs.size() < MaxListedRuns) entry.runs.push_back({pattern, pattern});
}

} // namespace

// The overload for stored keys forwards here, so a stored key and a looked-up view of the same
// part hash alike, as lookup without a string needs.
size_t PartsListTally::KeyHash::operator()(std::pair<std::string_view, int32_t> key) const {
  return std::hash<std::string_view>()(key.first) * 31 + std::hash<int32_t>()(key.second);
}

size_t PartsListTally::entryOf(std::string_view part, int32_t length) {
  if (const auto found = at_.find(std::make_pair(part, length)); found != at_.end())
    return found->second;
  // The size is read before the push below, so it is the new entry's own index.
  at_.emplace(Key{std::string(part), length}, list_.size());
  list_.push_back({std::string(part), length, 0, {}, {}, 0});
  // No pattern has this index, so the first one to cut the entry is counted.
  lastPattern_.push_back(SIZE_MAX);
  return list_.size() - 1;
}

void PartsListTally::add(size_t index, const PlanPattern& pattern) {
  for (const PlanPiece& piece : pattern.pieces) {
    const size_t e = entryOf(piece.part, piece.length);
    PartsListEntry& entry = list_[e];
    // Added once per piece: two equal pieces in a pattern repeated 4 times add 8.
    entry.cut = PlanArithmetic::Add(entry.cut, pattern.repeat);
    if (lastPattern_[e] != index) {
      lastPattern_[e] = index;
      AddPattern(entry, index);
    }
  }
}

std::vector<PartsListEntry> PartsListTally::finish(const std::vector<OrderedPart>& ordered) {
  for (const OrderedPart& order : ordered) {
    // An ordered part that no pattern cuts gets a new entry here, with a cut of 0.
    PartsListEntry& entry = list_[entryOf(order.part, order.length)];
    // Order lines for the same part and length add up: 5 and 7 make 12.
    entry.ordered = entry.ordered.value_or(0) + order.quantity;
  }
  at_.clear();
  lastPattern_.clear();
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
  if (entry.patterns == 0) return line;
  line += entry.patterns == 1 ? QStringLiteral(" in pattern ") : QStringLiteral(" in patterns ");
  int64_t listed = 0;
  for (size_t i = 0; i < entry.runs.size(); ++i) {
    const PatternRun& run = entry.runs[i];
    if (i > 0) line += QStringLiteral(", ");
    line += QString::number(run.first + 1);
    // Runs count from 0 and the text from 1, so the run 0 to 2 reads "1-3".
    if (run.last > run.first) line += u'-' + QString::number(run.last + 1);
    listed += static_cast<int64_t>(run.last - run.first + 1);
  }
  if (listed < entry.patterns)
    line += QStringLiteral(" and ") + QString::number(entry.patterns - listed) +
            QStringLiteral(" more");
  return line;
}

QStringList WrapPartsList(const CutPlan& plan, std::span<const PartsListEntry> parts, int width,
                          const PlanMetrics& m) {
  QStringList lines;
  for (const PartsListEntry& entry : parts)
    for (QString& wrapped : WrapWords(PartsListLine(plan, entry), width, m))
      lines << std::move(wrapped);
  return lines;
}

} // namespace RodDisplay
