#include <RodDisplay/plan/PlanArithmetic.h>
#include <RodDisplay/plan/PlanCheck.h>
#include <RodDisplay/plan/PlanFigures.h>
#include <RodDisplay/plan/ProblemText.h>

#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/platform/runtime/InParallel.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <unordered_map>

namespace RodDisplay {

namespace {

using namespace ProblemText;

std::string StockName(const CutPlan& plan, size_t s) {
  return Named("Stock", s, plan.stocks[s].label);
}

// Collects the problems, with lengths as the plan writes them.
class Checker {
public:
  explicit Checker(const CutPlan& plan) : length(plan.decimals, plan.unit) {}

  void add(std::optional<size_t> pattern, std::optional<size_t> piece, std::string field,
           std::string message) {
    problems.push_back({pattern, piece, std::move(field), std::move(message), {}, {}});
  }
  void addStock(size_t stock, std::string field, std::string message) {
    problems.push_back({{}, {}, std::move(field), std::move(message), stock, {}});
  }
  void addOrdered(size_t line, std::string field, std::string message) {
    problems.push_back({{}, {}, std::move(field), std::move(message), {}, line});
  }

  const LengthText length;
  std::vector<PlanProblem> problems;
};

bool StockIsSound(const CutPlan& plan, size_t stock) {
  return stock < plan.stocks.size() && plan.stocks[stock].length > 0;
}

void CheckPlan(const CutPlan& plan, size_t patterns, Checker& c) {
  if (plan.decimals < 0 || plan.decimals > 3)
    c.add({}, {}, "decimals", DecimalsOutOfRange(plan.decimals, "a plan"));
  if (plan.kerf < 0) c.add({}, {}, "kerf", Negative("The kerf", c.length(plan.kerf)));
  if (plan.trim < 0) c.add({}, {}, "trim", Negative("The trim", c.length(plan.trim)));
  if (plan.keepLength && *plan.keepLength < 0)
    c.add({}, {}, "keepLength", Negative("The keep length", c.length(*plan.keepLength)));
  if (plan.stocks.empty()) c.add({}, {}, "stocks", "The plan has no stock kinds");
  // Unlabelled kinds are told apart by their numbers; labelled ones by their labels.
  std::unordered_map<std::string_view, size_t> labels;
  for (size_t s = 0; s < plan.stocks.size(); ++s) {
    const StockKind& stock = plan.stocks[s];
    if (!stock.label.empty()) {
      const auto [first, added] = labels.try_emplace(stock.label, s);
      if (!added)
        c.addStock(s, "label",
                   StockName(plan, s) + ": stock " + Number(first->second) +
                       " has this label too; each stock kind needs its own");
    }
    if (stock.length <= 0)
      c.addStock(s, "length", LengthNotAboveZero(StockName(plan, s), c.length(stock.length)));
    if (stock.available && *stock.available < 0)
      c.addStock(s, "available", AvailableNegative(StockName(plan, s), *stock.available));
  }
  if (patterns == 0) c.add({}, {}, "patterns", "The plan has no patterns");
}

void CheckOrdered(const CutPlan& plan, Checker& c) {
  for (size_t o = 0; o < plan.ordered.size(); ++o) {
    const OrderedPart& line = plan.ordered[o];
    const auto name = [&] { return Named("Ordered line", o, line.part); };
    if (line.length <= 0)
      c.addOrdered(o, "length", LengthNotAboveZero(name(), c.length(line.length)));
    if (line.quantity < 1) c.addOrdered(o, "quantity", QuantityBelowOne(name(), line.quantity));
  }
}

// "Pattern 3", and "Pattern 3, piece 2": made only for a message, since a sound plan of a
// million patterns would otherwise build millions of names it never shows.
std::string PatternName(size_t i) {
  return "Pattern " + Number(i);
}

std::string PieceName(size_t i, size_t k) {
  return PatternName(i) + ", piece " + Number(k);
}

// A pattern's own fields, then whether its pieces fit their stock, in one pass over the pieces
// (a million patterns' pieces are read once, not twice). A negative kerf, trim or piece length
// (reported on its own) counts as 0: what is left is the least any sound plan would need, so a
// pattern that still does not fit is too full whatever those values become, and the message
// says "at least". The need is summed in 64 bits, where no count of 32-bit lengths a plan can
// hold wraps, and is past the range where it passes 32.
void CheckPattern(const CutPlan& plan, size_t i, const PlanPattern& p, Checker& c) {
  if (p.stock >= plan.stocks.size())
    c.add(i, {}, "stock",
          PatternName(i) + ": stock " + Number(p.stock) + " does not exist; the plan has " +
              CountOf(static_cast<int64_t>(plan.stocks.size()), "stock kind", "stock kinds"));
  if (p.repeat < 1)
    c.add(i, {}, "repeat",
          PatternName(i) + ": the repeat is " + std::to_string(p.repeat) +
              "; it must be at least 1");
  if (p.pieces.empty()) c.add(i, {}, "pieces", PatternName(i) + ": no pieces");
  const int64_t kerf = std::max(plan.kerf, 0);
  int64_t need = std::max(plan.trim, 0);
  bool bound = plan.kerf < 0 || plan.trim < 0;
  for (size_t k = 0; k < p.pieces.size(); ++k) {
    const PlanPiece& piece = p.pieces[k];
    if (piece.length <= 0)
      c.add(i, k, "length", LengthNotAboveZero(PieceName(i, k), c.length(piece.length)));
    if (piece.rgb && *piece.rgb > 0xFFFFFFu)
      c.add(i, k, "rgb", NotRgb(PieceName(i, k), *piece.rgb));
    need += (k > 0 ? kerf : 0) + std::max(piece.length, 0);
    bound = bound || piece.length < 0;
  }
  if (!StockIsSound(plan, p.stock) || p.pieces.empty()) return;
  const int32_t length = plan.stocks[p.stock].length;
  if (need > std::numeric_limits<int32_t>::max())
    c.add(i, {}, "pieces", PatternName(i) + ": " + EIntOverflow().Message());
  else if (need > length)
    c.add(i, {}, "pieces",
          PatternName(i) + ": the pieces and cuts need " + (bound ? "at least " : "") +
              c.length(need) + ", the stock is " + c.length(length));
}

// Every pattern's own checks, in the patterns' order. A large plan's patterns are checked in
// ranges on every core, each range into problems of its own, taken in the ranges' order.
void CheckPatterns(const CutPlan& plan, Checker& c) {
  constexpr size_t Range = size_t{1} << 16;
  const size_t ranges = (plan.patterns.size() + Range - 1) / Range;
  if (ranges <= 1) {
    for (size_t i = 0; i < plan.patterns.size(); ++i)
      CheckPattern(plan, i, plan.patterns[i], c);
    return;
  }
  std::vector<Checker> parts(ranges, Checker(plan));
  InParallel(ranges, [&](size_t range) {
    const size_t end = std::min(plan.patterns.size(), (range + 1) * Range);
    for (size_t i = range * Range; i < end; ++i)
      CheckPattern(plan, i, plan.patterns[i], parts[range]);
  });
  for (Checker& part : parts)
    c.problems.insert(c.problems.end(), std::make_move_iterator(part.problems.begin()),
                      std::make_move_iterator(part.problems.end()));
}

} // namespace

// The plan-wide totals from the patterns whose stock and repeat are sound. The stock's total
// length bounds every other total of a sound plan (its pieces, offcuts and sawn length each take
// a part of it), so it alone can pass 64 bits; a part of it that does so already is past them.
// A stock kind's rods counted so are the least the plan uses while some pattern's stock or
// repeat is wrong, and the message says "at least".
void PlanCheck::addToTotals(const CutPlan& plan, const PlanPattern& p) {
  if (p.stock >= plan.stocks.size()) {
    unknownStock_ = true;
    return;
  }
  if (rods_.size() <= p.stock) {
    rods_.resize(p.stock + 1, 0);
    bound_.resize(p.stock + 1, false);
  }
  if (p.repeat < 1) {
    bound_[p.stock] = true;
    return;
  }
  rods_[p.stock] = PlanArithmetic::Add(rods_[p.stock], p.repeat);
  const int32_t length = plan.stocks[p.stock].length;
  if (overflow_ || length <= 0) return;
  try {
    stockLength_ = PlanArithmetic::Add(stockLength_, PlanArithmetic::Mul(length, p.repeat));
  } catch (const EIntOverflow& e) {
    totals_.push_back({{}, {}, "repeat", e.Message(), {}, {}});
    overflow_ = true;
  }
}

void PlanCheck::pattern(const CutPlan& plan, size_t index, const PlanPattern& p) {
  Checker c(plan);
  CheckPattern(plan, index, p, c);
  problems_.insert(problems_.end(), std::make_move_iterator(c.problems.begin()),
                   std::make_move_iterator(c.problems.end()));
  addToTotals(plan, p);
}

std::vector<PlanProblem> PlanCheck::finish(const CutPlan& plan, size_t patterns) {
  Checker c(plan);
  CheckPlan(plan, patterns, c);
  c.problems.insert(c.problems.end(), std::make_move_iterator(problems_.begin()),
                    std::make_move_iterator(problems_.end()));
  c.problems.insert(c.problems.end(), std::make_move_iterator(totals_.begin()),
                    std::make_move_iterator(totals_.end()));
  for (size_t s = 0; s < plan.stocks.size(); ++s) {
    const std::optional<int32_t> available = plan.stocks[s].available;
    const int64_t rods = s < rods_.size() ? rods_[s] : 0;
    const bool bound = unknownStock_ || (s < bound_.size() && bound_[s]);
    if (available && *available >= 0 && rods > *available)
      c.addStock(s, "available",
                 StockName(plan, s) + ": " + (bound ? "at least " : "") +
                     CountOf(rods, "rod", "rods") + " used, " + std::to_string(*available) +
                     " available");
  }
  CheckOrdered(plan, c);
  problems_.clear();
  totals_.clear();
  return std::move(c.problems);
}

void PlanCheck::patterns(const CutPlan& plan) {
  Checker c(plan);
  CheckPatterns(plan, c);
  problems_.insert(problems_.end(), std::make_move_iterator(c.problems.begin()),
                   std::make_move_iterator(c.problems.end()));
  for (const PlanPattern& p : plan.patterns)
    addToTotals(plan, p);
}

std::vector<PlanProblem> CutPlan::validate() const {
  PlanCheck check;
  check.patterns(*this);
  return check.finish(*this, patterns.size());
}

} // namespace RodDisplay
