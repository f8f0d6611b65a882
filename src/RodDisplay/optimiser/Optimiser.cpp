#include <RodDisplay/optimiser/Optimiser.h>

#include <RodDisplay/optimiser/IntegerMaster.h>
#include <RodDisplay/optimiser/Knapsack.h>
#include <RodDisplay/optimiser/MasterProgram.h>
#include <RodDisplay/optimiser/PlanAssembly.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <tuple>

namespace RodDisplay {

namespace {

using namespace Optimising;
using Clock = std::chrono::steady_clock;

// A pattern enters the master when it lowers the cost by more than this share of a rod: below
// it, the duals' own tolerances decide.
constexpr double kEntering = 1e-7;
// Nodes of the integer searches: enough for the small masters that column generation leaves,
// few enough that a search stopped short stops alike in every run.
constexpr int kCheapestNodes = 20000;
constexpr int kPatternNodes = 500;
// Fixes a dive may take back before it goes on regardless.
constexpr int kTakeBacks = 200;

// What the whole order asks for of each item, and what the stock holds of each kind, before any
// rod is fixed.
std::vector<int64_t> DemandOf(const Problem& problem) {
  std::vector<int64_t> demand;
  for (const Item& item : problem.items)
    demand.push_back(item.demand);
  return demand;
}

std::vector<std::optional<int64_t>> AvailableOf(const Problem& problem) {
  std::vector<std::optional<int64_t>> available;
  for (const Stock& s : problem.stocks)
    available.push_back(s.available);
  return available;
}

struct Candidate {
  Selection selection;
  CutPlan plan;
  int64_t cost = 0;
  size_t distinct = 0;
  int64_t waste = 0;
};

class Solver {
public:
  Solver(const CutOrder& order, const SolveOptions& options)
      : order_(order), options_(options), problem_(ProblemOf(order)), master_(problem_),
        start_(Clock::now()) {}

  SolveResult run();

private:
  double elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  double remaining() const { return options_.timeLimitSeconds - elapsed(); }
  bool stopped() {
    stopped_ = stopped_ || (options_.cancel && options_.cancel->load()) || remaining() <= 0;
    return stopped_;
  }
  void report() {
    if (!options_.progress) return;
    SolveProgress p;
    p.bound = bound_ * problem_.costUnit;
    if (best_) p.best = best_->cost * problem_.costUnit;
    p.seconds = elapsed();
    options_.progress(p);
  }
  bool reachedBound() const { return best_ && best_->cost <= bound_; }

  void consider(const Selection& selection);
  bool generate(const std::vector<int64_t>& demand,
                const std::vector<std::optional<int64_t>>& available, bool root);
  std::optional<Selection> dive();
  IntegerLimits limits(int nodes, double share) const {
    return {std::max(0.0, remaining()) * share, nodes, options_.cancel};
  }
  SolveResult finish(std::vector<std::string> reasons = {});

  const CutOrder& order_;
  const SolveOptions& options_;
  Problem problem_;
  PatternPool pool_;
  MasterProgram master_;
  Clock::time_point start_;
  int64_t bound_ = 0;
  std::optional<Candidate> best_;
  bool stopped_ = false;
  size_t lpSolves_ = 0;
  size_t integerSolves_ = 0;
  size_t generated_ = 0;
};

void Solver::consider(const Selection& selection) {
  Candidate c;
  c.selection = selection;
  c.plan = AssemblePlan(order_, problem_, pool_, selection);
  const PlanSummary summary = c.plan.summary();
  for (size_t s = 0; s < problem_.stocks.size(); ++s)
    c.cost += problem_.stocks[s].cost * summary.rodsPerStock[s];
  c.distinct = c.plan.patterns.size();
  c.waste = summary.stockLength - summary.pieceLength;
  if (best_ &&
      std::tie(best_->cost, best_->distinct, best_->waste) <= std::tie(c.cost, c.distinct, c.waste))
    return;
  const bool cheaper = !best_ || c.cost < best_->cost;
  best_ = std::move(c);
  if (cheaper) report();
}

// Column generation to the optimum of the master with these demands and counts. At the root,
// every round also bounds the plan's cost from the duals (a bound that holds before the master
// is optimal): scaled by t so that no pattern of an unlimited stock kind prices above its cost,
// the duals give t * sum(demand * dual) plus, for each limited kind, its count times how far its
// best pattern prices above its cost (when it does).
bool Solver::generate(const std::vector<int64_t>& demand,
                      const std::vector<std::optional<int64_t>>& available, bool root) {
  std::vector<int64_t> widths;
  for (const Item& item : problem_.items)
    widths.push_back(item.width);
  for (;;) {
    master_.addColumns(pool_);
    master_.solve();
    ++lpSolves_;
    std::vector<double> duals = master_.itemDuals();
    for (double& d : duals)
      d = std::max(d, 0.0);
    const std::vector<double> stockDuals = master_.stockDuals();
    bool entered = false;
    std::vector<double> best(problem_.stocks.size(), 0);
    for (size_t s = 0; s < problem_.stocks.size(); ++s) {
      const Stock& stock = problem_.stocks[s];
      if (available[s] && *available[s] <= 0) continue;
      const Knapsack k = BestPattern(widths, duals, demand, stock.capacity);
      best[s] = k.value;
      const double reduced = static_cast<double>(stock.cost) - k.value - stockDuals[s];
      if (k.counts.empty() || reduced >= -kEntering * static_cast<double>(stock.cost)) continue;
      bool added = false;
      pool_.add({s, k.counts}, &added);
      generated_ += added;
      entered = entered || added;
    }
    if (root) {
      double scale = 1;
      for (size_t s = 0; s < problem_.stocks.size(); ++s)
        if (!available[s] && best[s] > 0)
          scale = std::min(scale, static_cast<double>(problem_.stocks[s].cost) / best[s]);
      double bound = 0;
      for (size_t i = 0; i < duals.size(); ++i)
        bound += scale * duals[i] * static_cast<double>(demand[i]);
      for (size_t s = 0; s < problem_.stocks.size(); ++s)
        if (available[s])
          bound += static_cast<double>(*available[s]) *
                   std::min(0.0, static_cast<double>(problem_.stocks[s].cost) - scale * best[s]);
      const int64_t rounded = static_cast<int64_t>(std::ceil(bound - 1e-6 - 1e-9 * bound));
      if (rounded > bound_) {
        bound_ = rounded;
        report();
      }
    }
    if (!entered) return true;
    if (stopped()) return false;
  }
}

// Fixes the rods of the pattern the master uses most, rounded down (one rod when it uses none
// whole), and solves what is left the same way, one pattern at a time so that each step sees
// what the last one left. A fix after which the rods fixed and the rest's relaxation, rounded
// up, pass the bound is taken back and its pattern barred for the rest of the dive.
std::optional<Selection> Solver::dive() {
  std::vector<int64_t> demand = DemandOf(problem_);
  std::vector<std::optional<int64_t>> available = AvailableOf(problem_);
  struct Fix {
    size_t pattern;
    int64_t rods;
    std::vector<int64_t> demand;
    std::vector<std::optional<int64_t>> available;
  };
  std::vector<Fix> fixes;
  std::vector<size_t> barred;
  int64_t fixedCost = 0;
  std::optional<Selection> result;
  for (int takenBack = 0;;) {
    if (std::all_of(demand.begin(), demand.end(), [](int64_t d) { return d == 0; })) {
      std::map<size_t, int64_t> rods;
      for (const Fix& f : fixes)
        rods[f.pattern] += f.rods;
      result = Selection(rods.begin(), rods.end());
      break;
    }
    for (size_t i = 0; i < demand.size(); ++i)
      master_.setDemand(i, demand[i]);
    for (size_t s = 0; s < available.size(); ++s)
      master_.setAvailable(s, available[s]);
    if (!generate(demand, available, false)) break;
    const bool covered = master_.uncovered() <= 1e-6;
    const double rest = master_.value();
    if (!fixes.empty() && takenBack < kTakeBacks &&
        (!covered ||
         fixedCost + static_cast<int64_t>(std::ceil(rest - 1e-6 - 1e-9 * rest)) > bound_)) {
      ++takenBack;
      Fix& last = fixes.back();
      fixedCost -= problem_.stocks[pool_[last.pattern].stock].cost * last.rods;
      demand = std::move(last.demand);
      available = std::move(last.available);
      master_.bar(last.pattern, true);
      barred.push_back(last.pattern);
      fixes.pop_back();
      continue;
    }
    if (!covered) break;
    const std::vector<double> x = master_.patternValues();
    const size_t most = static_cast<size_t>(std::max_element(x.begin(), x.end()) - x.begin());
    if (x.empty() || x[most] <= 1e-6) break;
    const int64_t rods = std::max<int64_t>(1, static_cast<int64_t>(std::floor(x[most] + 1e-6)));
    const Pattern& p = pool_[most];
    fixes.push_back({most, rods, demand, available});
    fixedCost += problem_.stocks[p.stock].cost * rods;
    for (const auto& [item, count] : p.counts)
      demand[item] = std::max<int64_t>(0, demand[item] - count * rods);
    if (available[p.stock]) *available[p.stock] -= rods;
  }
  for (size_t j : barred)
    master_.bar(j, false);
  for (size_t i = 0; i < problem_.items.size(); ++i)
    master_.setDemand(i, problem_.items[i].demand);
  for (size_t s = 0; s < problem_.stocks.size(); ++s)
    master_.setAvailable(s, problem_.stocks[s].available);
  return result;
}

SolveResult Solver::run() {
  std::vector<std::string> reasons;
  for (const OrderProblem& p : order_.validate())
    reasons.push_back(p.message);
  if (!reasons.empty()) return finish(std::move(reasons));

  if (const auto ffd = FirstFitDecreasing(problem_, pool_)) consider(*ffd);
  AddSinglePatterns(problem_, pool_);
  if (!generate(DemandOf(problem_), AvailableOf(problem_), true)) return finish();
  if (!best_ && master_.uncovered() > 1e-6)
    return finish({"The stock available cannot hold the order: even the best use of it leaves "
                   "pieces uncut"});

  if (!reachedBound() && !stopped())
    if (const auto dived = dive()) consider(*dived);
  if (!reachedBound() && !stopped()) {
    ++integerSolves_;
    const IntegerOutcome o =
        CheapestPlan(problem_, pool_, best_ ? std::optional(best_->selection) : std::nullopt,
                     limits(kCheapestNodes, 1));
    if (o.selection) consider(*o.selection);
    if (!best_ && o.proven)
      return finish({"No plan within the stock available was found from the patterns that fit "
                     "it best"});
  }
  if (best_ && options_.fewerPatterns && best_->distinct > 1 && !stopped()) {
    ++integerSolves_;
    const IntegerOutcome o =
        FewestPatterns(problem_, pool_, best_->selection, best_->cost, limits(kPatternNodes, 1));
    if (o.selection) consider(*o.selection);
  }
  return finish();
}

SolveResult Solver::finish(std::vector<std::string> reasons) {
  SolveResult r;
  r.reasons = std::move(reasons);
  const int64_t unit = problem_.costUnit;
  r.costBound = bound_ * unit;
  const bool oneCost = std::all_of(problem_.stocks.begin(), problem_.stocks.end(),
                                   [](const Stock& s) { return s.cost == 1; });
  if (oneCost && !problem_.stocks.empty()) r.rodBound = bound_;
  if (best_) {
    r.cost = best_->cost * unit;
    r.gap = std::max<int64_t>(0, best_->cost - bound_) * unit;
    r.distinctPatterns = best_->distinct;
    r.waste = best_->waste;
    r.rods = best_->plan.summary().rods;
    r.plan = std::move(best_->plan);
  }
  if (!r.reasons.empty())
    r.status = SolveStatus::Infeasible;
  else if (reachedBound())
    r.status = SolveStatus::Optimal;
  else if (stopped_)
    r.status = SolveStatus::Stopped;
  else
    r.status = best_ ? SolveStatus::Feasible : SolveStatus::Infeasible;
  if (r.status == SolveStatus::Infeasible && r.reasons.empty())
    r.reasons.push_back("No plan within the stock available was found");
  r.columnsGenerated = generated_;
  r.lpSolves = lpSolves_;
  r.integerSolves = integerSolves_;
  r.seconds = elapsed();
  return r;
}

} // namespace

SolveResult Solve(const CutOrder& order, const SolveOptions& options) {
  return Solver(order, options).run();
}

const char* StatusName(SolveStatus status) {
  switch (status) {
  case SolveStatus::Optimal:
    return "optimal";
  case SolveStatus::Feasible:
    return "feasible";
  case SolveStatus::Stopped:
    return "stopped";
  case SolveStatus::Infeasible:
    return "infeasible";
  }
  return "";
}

} // namespace RodDisplay
