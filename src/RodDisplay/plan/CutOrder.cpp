/*
 * Answers an order's basic sums and decides whether an optimiser can take it. validate() runs up
 * to three stages that gather their problems in one Checker: each field on its own, each part
 * against the longest stock, then the pieces together against the rods available. A later stage
 * counts on what the earlier ones established, so their order matters. The last one leans on
 * fits() and capacity(), which express the same rule for one piece and for a whole rod.
 */
#include <RodDisplay/plan/CutOrder.h>

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plan/PlanArithmetic.h>
#include <RodDisplay/plan/ProblemText.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <algorithm>
#include <numeric>

namespace RodDisplay {

using PlanArithmetic::Add;
using PlanArithmetic::Mul;
using namespace ProblemText;

// With length 6000, trim 10 and kerf 3 the capacity is 5993, which a single piece of 5990 fills
// exactly with its kerf. Widened first, so that the sums cannot wrap in 32 bits.
int64_t CutOrder::capacity(size_t stock) const {
  if (stock >= stocks.size()) throw ERangeError();
  return int64_t{stocks[stock].length} - trim + kerf;
}

int64_t CutOrder::costOf(size_t stock) const {
  if (stock >= stocks.size()) throw ERangeError();
  return stocks[stock].cost.value_or(stocks[stock].length);
}

// No kerf is counted, so a part that ends exactly at the rod's end fits.
bool CutOrder::fits(size_t part, size_t stock) const {
  if (part >= parts.size() || stock >= stocks.size()) throw ERangeError();
  return int64_t{trim} + parts[part].length <= stocks[stock].length;
}

// Quantities are added as they stand, negative ones too, so the count means something only for an
// order that passes validate().
int64_t CutOrder::pieceCount() const {
  int64_t count = 0;
  for (const OrderPart& p : parts)
    count = Add(count, p.quantity);
  return count;
}

namespace {

class Checker {
public:
  // `length` is declared before order_ and so is built first; it has to read the parameter, not
  // the member.
  explicit Checker(const CutOrder& order) : length(order.decimals, order.unit), order_(order) {}

  std::string stock(size_t s) const { return Named("Stock", s, order_.stocks[s].label); }
  std::string part(size_t p) const { return Named("Part", p, order_.parts[p].name); }

  void add(std::optional<size_t> stock, std::optional<size_t> part, std::string field,
           std::string message) {
    problems.push_back({stock, part, std::move(field), std::move(message)});
  }

  const LengthText length;
  std::vector<OrderProblem> problems;

private:
  const CutOrder& order_;
};

// Each test stands alone, so one problem does not hide another. Problems of the order or of a
// stock kind carry no part index, and validate() relies on that to tell them from a part's.
void CheckFields(const CutOrder& o, Checker& c) {
  if (o.decimals < 0 || o.decimals > 3)
    c.add({}, {}, "decimals", DecimalsOutOfRange(o.decimals, "an order"));
  if (o.kerf < 0) c.add({}, {}, "kerf", Negative("The kerf", c.length(o.kerf)));
  if (o.trim < 0) c.add({}, {}, "trim", Negative("The trim", c.length(o.trim)));
  if (o.stocks.empty()) c.add({}, {}, "stocks", "The order has no stock");
  if (o.parts.empty()) c.add({}, {}, "parts", "The order has no parts");
  for (size_t s = 0; s < o.stocks.size(); ++s) {
    const OrderStock& stock = o.stocks[s];
    if (stock.length <= 0)
      c.add(s, {}, "length", LengthNotAboveZero(c.stock(s), c.length(stock.length)));
    // Zero rods is allowed: the kind then adds nothing to what CheckStockHolds counts.
    if (stock.available && *stock.available < 0)
      c.add(s, {}, "available", AvailableNegative(c.stock(s), *stock.available));
    if (stock.cost && *stock.cost <= 0)
      c.add(s, {}, "cost",
            c.stock(s) + ": the cost is " + std::to_string(*stock.cost) + "; it must be above 0");
  }
  for (size_t p = 0; p < o.parts.size(); ++p) {
    const OrderPart& part = o.parts[p];
    if (part.length <= 0)
      c.add({}, p, "length", LengthNotAboveZero(c.part(p), c.length(part.length)));
    if (part.quantity < 1) c.add({}, p, "quantity", QuantityBelowOne(c.part(p), part.quantity));
    if (part.rgb && *part.rgb > 0xFFFFFFu) c.add({}, p, "rgb", NotRgb(c.part(p), *part.rgb));
  }
}

// Returns whether every part fits on some stock kind.
bool CheckPartsFit(const CutOrder& o, Checker& c) {
  // Needs at least one stock kind, as the end iterator would be dereferenced below; validate()
  // gets here only when CheckFields found some.
  const auto longest = std::max_element(
      o.stocks.begin(), o.stocks.end(),
      [](const OrderStock& a, const OrderStock& b) { return a.length < b.length; });
  bool all = true;
  for (size_t p = 0; p < o.parts.size(); ++p) {
    // A part that does not fit the longest stock fits none, so one comparison is enough. Kinds
    // with no rods available count here too; CheckStockHolds deals with them.
    if (int64_t{o.trim} + o.parts[p].length <= longest->length) continue;
    all = false;
    // CheckFields has already reported this length; the part still makes the result false.
    if (o.parts[p].length <= 0) continue;
    c.add({}, p, "length",
          c.part(p) + ": " + c.length(o.parts[p].length) + " fits on no stock" +
              (o.trim > 0
                   ? ": with the trim it needs " + c.length(int64_t{o.trim} + o.parts[p].length)
                   : std::string()) +
              ", the longest stock is " + c.length(longest->length));
  }
  return all;
}

// The pieces that fit only on stock kinds of limited count must fit in what those rods hold
// together. The parts are taken from the longest down: each part fits a set of stock kinds that
// grows as the parts get shorter, and each time it grows, the pieces so far are checked against
// the rods of the set (none when a kind of the set is unlimited).
void CheckStockHolds(const CutOrder& o, Checker& c) {
  // For example, one rod of 6000 with kerf 3 and no trim holds 6003, while three pieces of 2000
  // need 3 * 2003 = 6009 and are reported. Passing does not prove that a plan exists: two rods of
  // 1000 hold 2000 without a kerf, yet three pieces of 600 pass with 1800 although each rod takes
  // only one.
  std::vector<size_t> order(o.parts.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return o.parts[a].length > o.parts[b].length; });
  int64_t need = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    const OrderPart& part = o.parts[order[k]];
    // Runs on over the parts and is not reset, since a longer part's stock kinds are among those a
    // shorter part fits.
    need = Add(need, Mul(part.quantity, int64_t{part.length} + o.kerf));
    // Only where the next part fits more stock kinds, or at the last part.
    if (k + 1 < order.size()) {
      const size_t next = order[k + 1];
      bool grows = false;
      for (size_t s = 0; s < o.stocks.size(); ++s)
        grows = grows || (o.fits(next, s) && !o.fits(order[k], s));
      if (!grows) continue;
    }
    int64_t hold = 0;
    bool limited = true;
    std::string names;
    size_t kinds = 0;
    // Stops at the first unlimited kind, which leaves `hold` and `names` incomplete; they are not
    // used in that case.
    for (size_t s = 0; s < o.stocks.size() && limited; ++s) {
      if (!o.fits(order[k], s)) continue;
      limited = o.stocks[s].available.has_value();
      if (limited) hold = Add(hold, Mul(*o.stocks[s].available, o.capacity(s)));
      names += (kinds++ ? ", " : "") + c.stock(s);
    }
    if (!limited || need <= hold) continue;
    // Once the parts fit every kind the set can grow no further, so this is reached only at the
    // last part and `need` is the whole order's.
    if (kinds == o.stocks.size())
      c.add({}, {}, "available",
            "The order needs " + c.length(need) +
                " of rod, a kerf with each piece; the stock available holds " + c.length(hold) +
                " after the trims, a kerf with each rod");
    else
      c.add({}, {}, "available",
            "The parts of " + c.length(part.length) + " and longer need " + c.length(need) +
                " of rod, a kerf with each piece; the stock they fit (" + names + ") holds " +
                c.length(hold) + " after the trims, a kerf with each rod");
  }
}

} // namespace

std::vector<OrderProblem> CutOrder::validate() const {
  Checker c(*this);
  CheckFields(*this, c);
  // A part's fit means something once the stock and the trim are sound; the stock's hold once
  // the whole order is.
  const bool stockSound = std::none_of(c.problems.begin(), c.problems.end(),
                                       [](auto& p) { return !p.part && p.field != "cost"; });
  // Noted before CheckPartsFit adds problems of its own.
  const bool sound = c.problems.empty();
  // The order of the tests matters: CheckPartsFit runs only on sound stock, but runs even when a
  // part or a cost is at fault, so that its problems are reported along with those. The move is
  // spelled out because a member of a local is otherwise copied on return.
  if (!stockSound || !CheckPartsFit(*this, c) || !sound) return std::move(c.problems);
  try {
    CheckStockHolds(*this, c);
  } catch (const EIntOverflow& e) {
    // An overflow in the totals becomes one more problem instead of leaving validate() as an
    // exception.
    c.add({}, {}, "quantity", e.Message());
  }
  return std::move(c.problems);
}

} // namespace RodDisplay
