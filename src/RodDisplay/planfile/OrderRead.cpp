/*
 * Gives the problems of an order that has been read their places in its text. CheckOrder() takes
 * what the order's validate() finds and maps each problem to a byte offset through PlaceOf(). Only
 * when there is none does CheckLimits() compare the order with what a plan file holds, since its
 * arithmetic needs a valid order.
 */
#include <RodDisplay/planfile/OrderRead.h>

#include <algorithm>
#include <string>

namespace RodDisplay {

namespace {

// Goes from the narrowest place to the widest: the field, then the stock or part it belongs to,
// then the list. Each PlaceAt() call is handed the next wider place as its last argument. The
// field names must match those validate() gives, or the problem lands on the wider place.
size_t PlaceOf(const OrderProblem& problem, const OrderPlaces& places) {
  if (problem.stock) {
    const size_t s = *problem.stock;
    const size_t start = PlaceAt(places.stock, s, places.stockList);
    if (problem.field == "length") return PlaceAt(places.stockLength, s, start);
    if (problem.field == "available") return PlaceAt(places.stockAvailable, s, start);
    if (problem.field == "cost") return PlaceAt(places.stockCost, s, start);
    return start;
  }
  if (problem.part) {
    const size_t p = *problem.part;
    const size_t start = PlaceAt(places.part, p, places.partList);
    if (problem.field == "length") return PlaceAt(places.partLength, p, start);
    if (problem.field == "quantity") return PlaceAt(places.partQuantity, p, start);
    if (problem.field == "rgb") return PlaceAt(places.partColour, p, start);
    return start;
  }
  if (problem.field == "decimals") return PlaceOr(places.decimals, 0);
  if (problem.field == "kerf") return PlaceOr(places.kerf, 0);
  if (problem.field == "trim") return PlaceOr(places.trim, 0);
  // What the stock cannot hold is the stock's problem; the rest concerns the parts.
  if (problem.field == "stocks" || problem.field == "available") return places.stockList;
  return places.partList;
}

// The limits of a plan file: no more pieces in all than MaxOrderPieces, and no rod that could
// hold more than MaxPiecesPerPattern pieces of the order.
void CheckLimits(const CutOrder& order, const OrderPlaces& places,
                 std::vector<TextProblem>& problems) {
  const int64_t pieces = order.pieceCount();
  if (pieces > MaxOrderPieces) {
    problems.push_back({places.partList, "the order has " + std::to_string(pieces) +
                                             " pieces; an order holds at most " +
                                             std::to_string(MaxOrderPieces)});
    return;
  }
  // The shortest part fits a rod most often, so testing it covers the others. Of equally short
  // parts the first is taken, and the message points at its length. The list must not be empty,
  // because the result is dereferenced.
  const auto shortest =
      std::min_element(order.parts.begin(), order.parts.end(),
                       [](const OrderPart& a, const OrderPart& b) { return a.length < b.length; });
  // A piece uses its length and one kerf; the length is widened first so that the sum is made in
  // 64 bits.
  const int64_t width = int64_t{shortest->length} + order.kerf;
  const size_t part = size_t(shortest - order.parts.begin());
  for (size_t s = 0; s < order.stocks.size(); ++s) {
    // A length of 100, a kerf of 3 and a capacity of 1000 give 1000 / 103 = 9 pieces, or fewer if
    // the whole order has fewer. The width must not be zero.
    const int64_t most = std::min(pieces, order.capacity(s) / width);
    if (most <= int64_t(MaxPiecesPerPattern)) continue;
    problems.push_back({PlaceAt(places.partLength, part, places.partList),
                        "a rod of stock " + std::to_string(s + 1) + " holds " +
                            std::to_string(most) + " of these pieces; a plan holds at most " +
                            std::to_string(MaxPiecesPerPattern) + " pieces a rod"});
    // Only the first stock over the limit is reported.
    return;
  }
}

} // namespace

std::vector<TextProblem> CheckOrder(const CutOrder& order, const OrderPlaces& places) {
  std::vector<TextProblem> problems;
  for (const OrderProblem& problem : order.validate())
    problems.push_back({PlaceOf(problem, places), problem.message});
  if (problems.empty()) CheckLimits(order, places, problems);
  return problems;
}

} // namespace RodDisplay
