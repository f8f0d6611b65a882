#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plan/PlanTotals.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <cstdio>

namespace RodDisplay {

namespace {

std::string Number(size_t index) {
  return std::to_string(index + 1);
}

std::string StockName(const CutPlan& plan, size_t s) {
  const std::string& label = plan.stocks[s].label;
  return "Stock " + Number(s) + (label.empty() ? "" : " (" + label + ")");
}

std::string Hex(uint32_t rgb) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", rgb);
  return text;
}

// Collects the problems; lengths read in the plan's unit, or in whole steps while the decimals
// themselves are wrong.
class Checker {
public:
  explicit Checker(const CutPlan& plan)
      : plan_(plan), decimals_(plan.decimals >= 0 && plan.decimals <= 3 ? plan.decimals : 0) {}

  std::string length(int64_t steps) const {
    const std::string text = FormatSteps(steps, decimals_);
    return plan_.unit.empty() ? text : text + " " + plan_.unit;
  }

  void add(std::optional<size_t> pattern, std::optional<size_t> piece, std::string field,
           std::string message) {
    problems.push_back({pattern, piece, std::move(field), std::move(message)});
  }

  std::vector<PlanProblem> problems;

private:
  const CutPlan& plan_;
  int decimals_;
};

void CheckPlan(const CutPlan& plan, Checker& c) {
  if (plan.decimals < 0 || plan.decimals > 3)
    c.add({}, {}, "decimals",
          "The decimals are " + std::to_string(plan.decimals) + "; a plan has 0 to 3");
  if (plan.kerf < 0)
    c.add({}, {}, "kerf", "The kerf is " + c.length(plan.kerf) + "; it must not be negative");
  if (plan.trim < 0)
    c.add({}, {}, "trim", "The trim is " + c.length(plan.trim) + "; it must not be negative");
  if (plan.keepLength && *plan.keepLength < 0)
    c.add({}, {}, "keepLength",
          "The keep length is " + c.length(*plan.keepLength) + "; it must not be negative");
  for (size_t s = 0; s < plan.stocks.size(); ++s) {
    const StockKind& stock = plan.stocks[s];
    if (stock.length <= 0)
      c.add({}, {}, "length",
            StockName(plan, s) + ": the length is " + c.length(stock.length) +
                "; it must be above 0");
    if (stock.available && *stock.available < 0)
      c.add({}, {}, "available",
            StockName(plan, s) + ": " + std::to_string(*stock.available) +
                " available; it must not be negative");
  }
}

// Returns whether the pattern's own fields are sound, so that its sums mean something.
bool CheckPatternFields(const CutPlan& plan, size_t i, Checker& c) {
  const PlanPattern& p = plan.patterns[i];
  const std::string name = "Pattern " + Number(i);
  bool sound = true;
  if (p.stock >= plan.stocks.size()) {
    c.add(i, {}, "stock",
          name + ": stock " + Number(p.stock) + " does not exist; the plan has " +
              std::to_string(plan.stocks.size()) + " stock kinds");
    sound = false;
  } else if (plan.stocks[p.stock].length <= 0) {
    sound = false;
  }
  if (p.repeat < 1)
    c.add(i, {}, "repeat",
          name + ": the repeat is " + std::to_string(p.repeat) + "; it must be at least 1");
  if (p.pieces.empty()) {
    c.add(i, {}, "pieces", name + ": no pieces");
    sound = false;
  }
  for (size_t k = 0; k < p.pieces.size(); ++k) {
    const PlanPiece& piece = p.pieces[k];
    const std::string where = name + ", piece " + Number(k);
    if (piece.length <= 0) {
      c.add(i, k, "length",
            where + ": the length is " + c.length(piece.length) + "; it must be above 0");
      sound = false;
    }
    if (piece.rgb && *piece.rgb > 0xFFFFFFu)
      c.add(i, k, "rgb", where + ": the colour " + Hex(*piece.rgb) + " is not 0xRRGGBB");
  }
  return sound && plan.kerf >= 0 && plan.trim >= 0;
}

void CheckPatternFits(const CutPlan& plan, size_t i, Checker& c) {
  const std::string name = "Pattern " + Number(i);
  try {
    const int32_t need = plan.needed(i);
    const int32_t length = plan.stocks[plan.patterns[i].stock].length;
    if (need > length)
      c.add(i, {}, "pieces",
            name + ": the pieces and cuts need " + c.length(need) + ", the stock is " +
                c.length(length));
  } catch (const EIntOverflow& e) {
    c.add(i, {}, "pieces", name + ": " + e.Message());
  }
}

// The plan-wide totals and the rods each stock kind has, once every pattern is sound.
void CheckTotals(const CutPlan& plan, Checker& c) {
  PlanSummary summary;
  try {
    summary = Summarise(plan, false);
  } catch (const EIntOverflow& e) {
    c.add({}, {}, "repeat", e.Message());
    return;
  }
  for (size_t s = 0; s < plan.stocks.size(); ++s) {
    const StockKind& stock = plan.stocks[s];
    if (stock.available && summary.rodsPerStock[s] > *stock.available)
      c.add({}, {}, "available",
            StockName(plan, s) + ": " + std::to_string(summary.rodsPerStock[s]) + " rods used, " +
                std::to_string(*stock.available) + " available");
  }
}

} // namespace

std::vector<PlanProblem> CutPlan::validate() const {
  Checker c(*this);
  CheckPlan(*this, c);
  for (size_t i = 0; i < patterns.size(); ++i)
    if (CheckPatternFields(*this, i, c)) CheckPatternFits(*this, i, c);
  if (c.problems.empty()) CheckTotals(*this, c);
  return std::move(c.problems);
}

} // namespace RodDisplay
