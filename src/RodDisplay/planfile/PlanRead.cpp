#include <RodDisplay/planfile/PlanRead.h>

#include <string_view>

namespace RodDisplay {

namespace {

size_t Or(size_t place, size_t otherwise) {
  return place == Nowhere ? otherwise : place;
}

size_t At(const std::vector<size_t>& places, size_t index, size_t otherwise) {
  return index < places.size() ? Or(places[index], otherwise) : otherwise;
}

// The stock kind a plan-wide problem is about: its messages begin "Stock N".
std::optional<size_t> StockOf(std::string_view message) {
  constexpr std::string_view prefix = "Stock ";
  if (!message.starts_with(prefix)) return std::nullopt;
  size_t number = 0;
  size_t at = prefix.size();
  for (; at < message.size() && message[at] >= '0' && message[at] <= '9' && number < Nowhere / 20;
       ++at)
    number = number * 10 + static_cast<size_t>(message[at] - '0');
  if (at == prefix.size() || number == 0) return std::nullopt;
  return number - 1;
}

size_t PlanWide(const PlanProblem& problem, const PlanPlaces& places) {
  if (problem.field == "decimals") return Or(places.decimals, 0);
  if (problem.field == "kerf") return Or(places.kerf, 0);
  if (problem.field == "trim") return Or(places.trim, 0);
  if (const auto stock = StockOf(problem.message)) {
    const size_t start = At(places.stock, *stock, 0);
    if (problem.field == "length") return At(places.stockLength, *stock, start);
    if (problem.field == "available") return At(places.stockAvailable, *stock, start);
    return start;
  }
  return places.patternList;
}

} // namespace

std::vector<TextProblem> PlaceProblems(const std::vector<PlanProblem>& problems,
                                       const PlanPlaces& places) {
  std::vector<TextProblem> placed;
  placed.reserve(problems.size());
  for (const PlanProblem& problem : problems) {
    size_t offset = PlanWide(problem, places);
    if (problem.pattern) {
      const size_t i = *problem.pattern;
      const size_t start = At(places.pattern, i, places.patternList);
      offset = start;
      if (problem.field == "stock") offset = At(places.patternStock, i, start);
      if (problem.field == "repeat") offset = At(places.patternRepeat, i, start);
      if (problem.piece && i < places.firstPiece.size())
        offset = At(places.pieceLength, places.firstPiece[i] + *problem.piece, start);
    }
    placed.push_back({offset, problem.message});
  }
  return placed;
}

} // namespace RodDisplay
