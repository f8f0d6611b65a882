#pragma once
// An order for a cutting plan: the parts wanted, the stock they may be cut from, and the saw's
// kerf and trim, with the plan's integer steps (10^-decimals of the unit) so that an optimiser
// and the plan it returns count lengths alike. Sums are checked and raise EIntOverflow.
//
// A rod of length L holds pieces l1..ln when trim + l1 + ... + ln + (n - 1) kerf <= L: each piece
// takes its length plus a kerf out of a capacity of L - trim + kerf, the extra kerf standing for
// the cut the last piece does not need when it ends at the rod's end.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace RodDisplay {

struct OrderStock {
  int32_t length = 0;
  std::string label;
  // How many rods of this kind there are; none means as many as the plan needs.
  std::optional<int32_t> available;
  // What a rod costs, in any whole unit of money; none means its length in steps, so that an
  // order without costs asks for the least rod length.
  std::optional<int64_t> cost;
};

struct OrderPart {
  std::string name;
  int32_t length = 0;
  int32_t quantity = 1;
  // 0xRRGGBB; none lets the view pick the part's colour.
  std::optional<uint32_t> rgb;
};

// One fault of an order. `stock` and `part` are indices (from 0) of what it concerns, none for
// the order as a whole; `field` names the member at fault. The message numbers stock kinds and
// parts from 1 ("Part 3 (Sill): ...").
struct OrderProblem {
  std::optional<size_t> stock;
  std::optional<size_t> part;
  std::string field;
  std::string message;
};

class CutOrder {
public:
  // Every problem of the order, none raised; empty for an order an optimiser can take.
  std::vector<OrderProblem> validate() const;

  // What a rod of the stock kind holds of pieces each taking its length plus a kerf.
  int64_t capacity(size_t stock) const;
  // The stock kind's cost of a rod, its length when none is given.
  int64_t costOf(size_t stock) const;
  // Whether the part fits on a rod of the stock kind, alone after the trim.
  bool fits(size_t part, size_t stock) const;
  // All pieces ordered.
  int64_t pieceCount() const;

  std::string title;
  std::string unit = "mm";
  // 0 to 3.
  int decimals = 0;
  int32_t kerf = 0;
  int32_t trim = 0;
  std::vector<OrderStock> stocks;
  std::vector<OrderPart> parts;
};

} // namespace RodDisplay
