/*
 * Builds an integer programme with one column per pattern and hands it to Cbc under limits on time
 * and nodes and a cancel flag. Both entry points begin with the same Model, whose constructor lays
 * down the demand and stock rows and leaves the pattern costs at zero. Each then sets its own
 * objective; the one for fewest patterns also adds columns, and after them the rows that refer to
 * them. Dense turns a plan in hand into a starting point, and solve turns the best point found
 * back into a selection, which can be present without being proven best.
 */
#include <RodDisplay/optimiser/IntegerMaster.h>

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CoinPackedMatrix.hpp>
#include <OsiClpSolverInterface.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace RodDisplay::Optimising {

namespace {

// Stops the search at its next node once the flag is set.
class CancelHandler : public CbcEventHandler {
public:
  explicit CancelHandler(const std::atomic<bool>* cancel) : cancel_(cancel) {}
  CbcAction event(CbcEvent) override { return cancel_ && cancel_->load() ? stop : noAction; }
  // Cbc works with a clone of the handler it is given. The copies share the flag through the
  // pointer, so the flag has to outlive the search.
  CbcEventHandler* clone() const override { return new CancelHandler(*this); }

private:
  const std::atomic<bool>* cancel_;
};

// The rods of a pattern that a plan with no idle rod can use: enough for its most wanted item.
int64_t MostRods(const Problem& problem, const Pattern& p) {
  int64_t most = 0;
  // The division rounds up: a demand of 7 at 3 per rod gives (7 + 3 - 1) / 3 = 3 rods. Each count
  // must be positive, since it is the divisor.
  for (const auto& [item, count] : p.counts)
    most = std::max(most, (problem.items[item].demand + count - 1) / count);
  if (const auto& a = problem.stocks[p.stock].available) most = std::min(most, *a);
  return most;
}

// Rows: items (at least the demand), stock kinds (at most the count). Columns: the pool's
// patterns, integer, then whatever the caller adds.
struct Model {
  CoinPackedMatrix matrix{true, 0, 0};
  std::vector<double> columnLower, columnUpper, objective, rowLower, rowUpper;
  std::vector<int> integers;

  Model(const Problem& problem, const PatternPool& pool) {
    const size_t items = problem.items.size();
    for (const Item& item : problem.items) {
      rowLower.push_back(static_cast<double>(item.demand));
      rowUpper.push_back(std::numeric_limits<double>::infinity());
    }
    for (const Stock& s : problem.stocks) {
      rowLower.push_back(-std::numeric_limits<double>::infinity());
      rowUpper.push_back(s.available ? static_cast<double>(*s.available)
                                     : std::numeric_limits<double>::infinity());
    }
    // The rows are declared before any column, so that a row no pattern touches still has its
    // place beside its bounds.
    matrix.setDimensions(static_cast<int>(rowLower.size()), 0);
    for (size_t j = 0; j < pool.size(); ++j) {
      const Pattern& p = pool[j];
      std::vector<int> rows;
      std::vector<double> counts;
      for (const auto& [item, count] : p.counts) {
        rows.push_back(static_cast<int>(item));
        counts.push_back(count);
      }
      // Stock rows follow the item rows: with 4 items, stock 1 has row 5. Each rod cut to this
      // pattern takes one from that stock.
      rows.push_back(static_cast<int>(items + p.stock));
      counts.push_back(1);
      addColumn(rows, counts, static_cast<double>(MostRods(problem, p)), 0);
    }
  }

  void addColumn(const std::vector<int>& rows, const std::vector<double>& values, double upper,
                 double cost) {
    // The new column's index is the length of the objective before it grows, so this must come
    // before the push below.
    integers.push_back(static_cast<int>(objective.size()));
    matrix.appendCol(static_cast<int>(rows.size()), rows.data(), values.data());
    columnLower.push_back(0);
    columnUpper.push_back(upper);
    objective.push_back(cost);
  }

  // The columns named here must have been added already.
  void addRow(const std::vector<int>& columns, const std::vector<double>& values, double lower,
              double upper) {
    matrix.appendRow(static_cast<int>(columns.size()), columns.data(), values.data());
    rowLower.push_back(lower);
    rowUpper.push_back(upper);
  }

  // Returns the solution's first `patterns` columns as a selection.
  IntegerOutcome solve(const std::vector<double>& start, size_t patterns,
                       const IntegerLimits& limits) {
    OsiClpSolverInterface solver;
    solver.messageHandler()->setLogLevel(0);
    solver.loadProblem(matrix, columnLower.data(), columnUpper.data(), objective.data(),
                       rowLower.data(), rowUpper.data());
    for (int j : integers)
      solver.setInteger(j);
    CbcModel model(solver);
    model.setLogLevel(0);
    model.messageHandler()->setLogLevel(0);
    // A limit of zero or less becomes a hundredth of a second.
    model.setMaximumSeconds(std::max(limits.seconds, 0.01));
    model.setMaximumNodes(limits.nodes);
    CancelHandler handler(limits.cancel);
    model.passInEventHandler(&handler);
    // An empty start means no plan in hand. Otherwise it holds one value per column, in column
    // order, and its objective value gives Cbc a bound to prune against from the outset.
    if (!start.empty()) {
      double value = 0;
      for (size_t j = 0; j < start.size(); ++j)
        value += start[j] * objective[j];
      model.setBestSolution(start.data(), static_cast<int>(start.size()), value, true);
    }
    model.branchAndBound();
    IntegerOutcome outcome;
    // A search ended by a limit or by the flag proves neither, yet it may still leave a plan
    // below.
    outcome.proven = model.isProvenOptimal() || model.isProvenInfeasible();
    if (const double* x = model.bestSolution()) {
      Selection selection;
      // Cbc's values are whole only within a tolerance: 2.9999999 has to become 3, where a plain
      // cast would lose a rod. Patterns with no rods are left out.
      for (size_t j = 0; j < patterns; ++j)
        if (const int64_t rods = std::llround(x[j]); rods > 0) selection.push_back({j, rods});
      outcome.selection = std::move(selection);
    }
    return outcome;
  }
};

std::vector<double> Dense(const Selection& selection, size_t columns) {
  std::vector<double> x(columns, 0);
  for (const auto& [pattern, rods] : selection)
    x[pattern] = static_cast<double>(rods);
  return x;
}

} // namespace

IntegerOutcome CheapestPlan(const Problem& problem, const PatternPool& pool,
                            const std::optional<Selection>& start, const IntegerLimits& limits) {
  Model model(problem, pool);
  // Each rod is charged the cost of its stock, so the objective is the cost of the whole plan.
  for (size_t j = 0; j < pool.size(); ++j)
    model.objective[j] = static_cast<double>(problem.stocks[pool[j].stock].cost);
  return model.solve(start ? Dense(*start, pool.size()) : std::vector<double>(), pool.size(),
                     limits);
}

// Beside each pattern's rods x a 0-1 column y that it is used (x <= most rods * y), the sum of
// the y's the objective, and the plan's cost held to maxCost.
IntegerOutcome FewestPatterns(const Problem& problem, const PatternPool& pool,
                              const Selection& start, int64_t maxCost,
                              const IntegerLimits& limits) {
  Model model(problem, pool);
  const size_t n = pool.size();
  // These columns stand in no row yet. Pattern j has its rods in column j and its y in column n +
  // j.
  for (size_t j = 0; j < n; ++j)
    model.addColumn({}, {}, 1, 1);
  // With at most 3 rods the row reads x - 3y <= 0: using 2 rods needs y >= 2/3, which for an
  // integer means 1. The pattern's upper bound serves as the factor, so y = 1 restricts x no
  // further.
  for (size_t j = 0; j < n; ++j)
    model.addRow({static_cast<int>(j), static_cast<int>(n + j)}, {1, -model.columnUpper[j]},
                 -std::numeric_limits<double>::infinity(), 0);
  std::vector<int> columns(n);
  std::vector<double> costs(n);
  for (size_t j = 0; j < n; ++j) {
    columns[j] = static_cast<int>(j);
    costs[j] = static_cast<double>(problem.stocks[pool[j].stock].cost);
  }
  model.addRow(columns, costs, -std::numeric_limits<double>::infinity(),
               static_cast<double>(maxCost));
  // The start must cover both halves: a used pattern whose y stayed 0 would break its linking row,
  // and the plan would be no valid start.
  std::vector<double> x = Dense(start, 2 * n);
  for (const auto& [pattern, rods] : start)
    x[n + pattern] = 1;
  return model.solve(x, n, limits);
}

} // namespace RodDisplay::Optimising
