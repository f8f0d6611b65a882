/*
 * Gives problems their place in the text and turns them into message lines. PlaceProblems maps
 * what the model's check found to byte offsets, leaving out what concerns unread values;
 * PlacedMessages then orders problems from any source by offset and converts each offset to a line
 * and column. Where the text leaves a value out, the place falls back to the item that holds it,
 * then to the list or the start of the text.
 */
#include <RodDisplay/planfile/PlanRead.h>

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/TextPosition.h>

#include <algorithm>

namespace RodDisplay {

namespace {

// The place of a problem that belongs to the plan, a stock kind or an ordered line. The rest get
// the start of the pattern list, which PlaceProblems replaces when the problem names a pattern.
size_t PlanWide(const PlanProblem& problem, const PlanPlaces& places) {
  if (problem.field == "decimals") return PlaceOr(places.decimals, 0);
  if (problem.field == "kerf") return PlaceOr(places.kerf, 0);
  if (problem.field == "trim") return PlaceOr(places.trim, 0);
  if (problem.field == "keepLength") return PlaceOr(places.keepLength, 0);
  if (problem.field == "stocks") return places.stockList;
  if (const auto stock = problem.stock) {
    // A stock kind without an "available" value is reported where that kind begins, and one past
    // the recorded places where the stock list begins.
    const size_t start = PlaceAt(places.stock, *stock, places.stockList);
    if (problem.field == "length") return PlaceAt(places.stockLength, *stock, start);
    if (problem.field == "available") return PlaceAt(places.stockAvailable, *stock, start);
    return start;
  }
  if (const auto line = problem.ordered) {
    const size_t start = PlaceAt(places.ordered, *line, 0);
    if (problem.field == "length") return PlaceAt(places.orderedLength, *line, start);
    if (problem.field == "quantity") return PlaceAt(places.orderedQuantity, *line, start);
    return start;
  }
  return places.patternList;
}

} // namespace

bool UnreadValues::Concerns(const PlanProblem& problem) const {
  if (values_.empty()) return false;
  // Pieces and ordered lines share the third slot of the key and both have a "length"; the
  // "ordered." prefix, added by UnreadValues::Ordered too, must match exactly.
  if (problem.ordered)
    return values_.contains({Nowhere, Nowhere, *problem.ordered, "ordered." + problem.field});
  return values_.contains({problem.stock.value_or(Nowhere), problem.pattern.value_or(Nowhere),
                           problem.piece.value_or(Nowhere), problem.field});
}

std::vector<TextProblem> PlaceProblems(const std::vector<PlanProblem>& problems,
                                       const PlanPlaces& places, const UnreadValues& unread) {
  std::vector<TextProblem> placed;
  placed.reserve(problems.size());
  for (const PlanProblem& problem : problems) {
    if (unread.Concerns(problem)) continue;
    size_t offset = PlanWide(problem, places);
    if (problem.pattern) {
      const size_t i = *problem.pattern;
      const size_t start = PlaceAt(places.pattern, i, places.patternList);
      offset = start;
      if (problem.field == "stock") offset = PlaceAt(places.patternStock, i, start);
      if (problem.field == "repeat") offset = PlaceAt(places.patternRepeat, i, start);
      // Piece places lie in one flat list: with firstPiece {0, 3}, piece 2 of pattern 1 is
      // pieceLength[5].
      if (problem.piece && i < places.firstPiece.size())
        offset = PlaceAt(places.pieceLength, places.firstPiece[i] + *problem.piece, start);
    }
    placed.push_back({offset, problem.message});
  }
  return placed;
}

QStringList PlacedMessages(const QString& name, std::string_view text,
                           std::vector<TextProblem> problems) {
  std::stable_sort(problems.begin(), problems.end(),
                   [](const TextProblem& a, const TextProblem& b) { return a.offset < b.offset; });
  PositionFinder positions(text);
  const QString shownName = EscapeControls(name);
  QStringList messages;
  for (const TextProblem& problem : problems) {
    const TextPosition at = positions.At(problem.offset);
    messages.push_back(shownName + u':' + QString::number(at.line) + u':' +
                       QString::number(at.column) + QStringLiteral(": ") +
                       EscapeControls(QString::fromStdString(problem.message)));
  }
  return messages;
}

} // namespace RodDisplay
