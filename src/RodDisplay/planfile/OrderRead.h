#pragma once
// What a reader of an order file gives: the order, where its values stand in the text (so that
// the order's own problems can name a line and column too), and the problems found while reading.

#include <RodDisplay/planfile/PlanRead.h>

#include <RodDisplay/plan/CutOrder.h>

#include <cstddef>
#include <vector>

namespace RodDisplay {

// How much an order file may hold besides its bytes (MaxFileBytes). Every rod of a plan cuts at
// least one piece, so an order within MaxOrderPieces makes a plan within MaxPatterns.
inline constexpr size_t MaxOrderStocks = 1'000;
inline constexpr size_t MaxOrderParts = 10'000;
inline constexpr int64_t MaxOrderPieces = 1'000'000;

// Byte offsets of the order's values in the text; Nowhere for a value the text leaves out.
struct OrderPlaces {
  size_t decimals = Nowhere;
  size_t kerf = Nowhere;
  size_t trim = Nowhere;
  // Where the lists begin, for the problems of the order as a whole.
  size_t stockList = 0;
  size_t partList = 0;
  // Each stock kind: where it begins and its fields.
  std::vector<size_t> stock;
  std::vector<size_t> stockLength;
  std::vector<size_t> stockAvailable;
  std::vector<size_t> stockCost;
  // Each part: where it begins and its fields.
  std::vector<size_t> part;
  std::vector<size_t> partLength;
  std::vector<size_t> partQuantity;
  std::vector<size_t> partColour;
};

struct OrderRead {
  CutOrder order;
  OrderPlaces places;
  // Empty when the text was read whole; the order is then ready for CheckOrder.
  std::vector<TextProblem> problems;
};

// The order's own problems (CutOrder::validate), then the limits of what a plan file holds, each
// at the place in the text it concerns.
std::vector<TextProblem> CheckOrder(const CutOrder& order, const OrderPlaces& places);

} // namespace RodDisplay
