#include <RodDisplay/plan/PlanArithmetic.h>
#include <RodDisplay/plan/PlanCheck.h>
#include <RodDisplay/plan/PlanFigures.h>
#include <RodDisplay/plan/ProblemText.h>

#include <RodDisplay/platform/runtime/Checked.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <algorithm>
#include <iterator>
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
    const std::string name = Named("Ordered line", o, line.part);
    if (line.length <= 0)
      c.addOrdered(o, "length", LengthNotAboveZero(name, c.length(line.length)));
    if (line.quantity < 1) c.addOrdered(o, "quantity", QuantityBelowOne(name, line.quantity));
  }
}

void CheckPatternFields(const CutPlan& plan, size_t i, const PlanPattern& p, Checker& c) {
  const std::string name = "Pattern " + Number(i);
  if (p.stock >= plan.stocks.size())
    c.add(i, {}, "stock",
          name + ": stock " + Number(p.stock) + " does not exist; the plan has " +
              CountOf(static_cast<int64_t>(plan.stocks.size()), "stock kind", "stock kinds"));
  if (p.repeat < 1)
    c.add(i, {}, "repeat",
          name + ": the repeat is " + std::to_string(p.repeat) + "; it must be at least 1");
  if (p.pieces.empty()) c.add(i, {}, "pieces", name + ": no pieces");
  for (size_t k = 0; k < p.pieces.size(); ++k) {
    const PlanPiece& piece = p.pieces[k];
    const std::string where = name + ", piece " + Number(k);
    if (piece.length <= 0) c.add(i, k, "length", LengthNotAboveZero(where, c.length(piece.length)));
    if (piece.rgb && *piece.rgb > 0xFFFFFFu) c.add(i, k, "rgb", NotRgb(where, *piece.rgb));
  }
}

// Whether the pieces fit their stock. A negative kerf, trim or piece length (reported on its
// own) counts as 0: what is left is the least any sound plan would need, so a pattern that still
// does not fit is too full whatever those values become, and the message says "at least".
void CheckPatternFits(const CutPlan& plan, size_t i, const PlanPattern& p, Checker& c) {
  if (!StockIsSound(plan, p.stock) || p.pieces.empty()) return;
  const std::string name = "Pattern " + Number(i);
  bool bound = plan.kerf < 0 || plan.trim < 0;
  try {
    int32_t need = std::max(plan.trim, 0);
    for (size_t k = 0; k < p.pieces.size(); ++k) {
      if (k > 0) need = AddChecked(need, std::max(plan.kerf, 0));
      bound = bound || p.pieces[k].length < 0;
      need = AddChecked(need, std::max(p.pieces[k].length, 0));
    }
    const int32_t length = plan.stocks[p.stock].length;
    if (need > length)
      c.add(i, {}, "pieces",
            name + ": the pieces and cuts need " + (bound ? "at least " : "") + c.length(need) +
                ", the stock is " + c.length(length));
  } catch (const EIntOverflow& e) {
    c.add(i, {}, "pieces", name + ": " + e.Message());
  }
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
  CheckPatternFields(plan, index, p, c);
  CheckPatternFits(plan, index, p, c);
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

std::vector<PlanProblem> CutPlan::validate() const {
  PlanCheck check;
  for (size_t i = 0; i < patterns.size(); ++i)
    check.pattern(*this, i, patterns[i]);
  return check.finish(*this, patterns.size());
}

} // namespace RodDisplay
