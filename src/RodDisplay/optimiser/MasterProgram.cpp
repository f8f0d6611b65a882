/*
 * Keeps a linear program in Clp that picks how many rods to cut of each pattern at the least cost.
 * Rows and columns are found by position: item rows come before stock rows, and one artificial
 * column per item before the patterns in pool order. The constructor lays out the rows, addColumns
 * appends what the pool has gained, and solve must run before values or duals are read.
 */
#include <RodDisplay/optimiser/MasterProgram.h>

#include <ClpSimplex.hpp>
#include <CoinFinite.hpp>

#include <algorithm>

namespace RodDisplay::Optimising {

namespace {

// An artificial column covers one piece at the price of this many of the dearest rod.
constexpr double kArtificialRods = 1000;

} // namespace

MasterProgram::MasterProgram(const Problem& problem)
    : problem_(problem), lp_(std::make_unique<ClpSimplex>()) {
  lp_->setLogLevel(0);
  const int items = static_cast<int>(problem.items.size());
  const int rows = items + static_cast<int>(problem.stocks.size());
  lp_->resize(rows, 0);
  for (int i = 0; i < items; ++i)
    setDemand(static_cast<size_t>(i), problem.items[static_cast<size_t>(i)].demand);
  for (size_t s = 0; s < problem.stocks.size(); ++s)
    setAvailable(s, problem.stocks[s].available);
  // Starts at 1 so that the artificial price stays above zero even without stocks; costs 2 and 3
  // give a price of 3000.
  int64_t dearest = 1;
  for (const Stock& s : problem.stocks)
    dearest = std::max(dearest, s.cost);
  const double price = kArtificialRods * static_cast<double>(dearest);
  const double one = 1;
  for (int i = 0; i < items; ++i)
    lp_->addColumn(1, &i, &one, 0, COIN_DBL_MAX, price);
}

// Defined here because unique_ptr needs the complete ClpSimplex to delete it, and the header only
// declares it.
MasterProgram::~MasterProgram() = default;

void MasterProgram::addColumns(const PatternPool& pool) {
  std::vector<int> rows;
  std::vector<double> counts;
  // patterns_ carries over between calls, so each call must pass the same pool for column items +
  // j to stay pattern j.
  for (; patterns_ < pool.size(); ++patterns_) {
    const Pattern& p = pool[patterns_];
    rows.clear();
    counts.clear();
    for (const auto& [item, count] : p.counts) {
      rows.push_back(static_cast<int>(item));
      counts.push_back(count);
    }
    // With 3 items, a pattern on stock 1 takes its rod from row 4.
    rows.push_back(static_cast<int>(problem_.items.size() + p.stock));
    counts.push_back(1);
    lp_->addColumn(static_cast<int>(rows.size()), rows.data(), counts.data(), 0, COIN_DBL_MAX,
                   static_cast<double>(problem_.stocks[p.stock].cost));
  }
}

void MasterProgram::setDemand(size_t item, int64_t demand) {
  lp_->setRowBounds(static_cast<int>(item), static_cast<double>(demand), COIN_DBL_MAX);
}

void MasterProgram::setAvailable(size_t stock, std::optional<int64_t> available) {
  lp_->setRowBounds(static_cast<int>(problem_.items.size() + stock), -COIN_DBL_MAX,
                    available ? static_cast<double>(*available) : COIN_DBL_MAX);
}

// The pattern must already be a column; a zero upper bound leaves it in place, so no index shifts.
void MasterProgram::bar(size_t pattern, bool barred) {
  lp_->setColumnUpper(static_cast<int>(problem_.items.size() + pattern),
                      barred ? 0.0 : COIN_DBL_MAX);
}

bool MasterProgram::solve() {
  lp_->primal();
  return lp_->isProvenOptimal();
}

double MasterProgram::value() const {
  return lp_->objectiveValue();
}

std::vector<double> MasterProgram::itemDuals() const {
  const double* duals = lp_->getRowPrice();
  return std::vector<double>(duals, duals + problem_.items.size());
}

std::vector<double> MasterProgram::stockDuals() const {
  const double* duals = lp_->getRowPrice() + problem_.items.size();
  return std::vector<double>(duals, duals + problem_.stocks.size());
}

// The offset steps over the artificial columns, which uncovered sums instead.
std::vector<double> MasterProgram::patternValues() const {
  const double* x = lp_->getColSolution() + problem_.items.size();
  return std::vector<double>(x, x + patterns_);
}

double MasterProgram::uncovered() const {
  const double* x = lp_->getColSolution();
  double sum = 0;
  for (size_t i = 0; i < problem_.items.size(); ++i)
    sum += x[i];
  return sum;
}

} // namespace RodDisplay::Optimising
