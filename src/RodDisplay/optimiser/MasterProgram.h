#pragma once
// The master linear program of column generation, kept in Clp so that each solve starts from the
// last basis: a row per item (at least its demand), a row per stock kind (at most its count), a
// column per pattern of the pool and an artificial column per item, dear enough that a solution
// uses one only when the stock cannot hold the demand.

#include <RodDisplay/optimiser/Patterns.h>

#include <memory>
#include <optional>
#include <vector>

class ClpSimplex;

namespace RodDisplay::Optimising {

class MasterProgram {
public:
  explicit MasterProgram(const Problem& problem);
  ~MasterProgram();

  // The pool's patterns not yet in the program, added as columns.
  void addColumns(const PatternPool& pool);
  void setDemand(size_t item, int64_t demand);
  void setAvailable(size_t stock, std::optional<int64_t> available);
  // A barred pattern takes no rods.
  void bar(size_t pattern, bool barred);

  // Returns whether the program was solved to optimality.
  bool solve();
  double value() const;
  // The dual value of each item's row (at least 0) and each stock kind's (at most 0).
  std::vector<double> itemDuals() const;
  std::vector<double> stockDuals() const;
  // Each pattern's rods, by its index in the pool.
  std::vector<double> patternValues() const;
  // What the artificial columns still cover.
  double uncovered() const;

private:
  const Problem& problem_;
  std::unique_ptr<ClpSimplex> lp_;
  size_t patterns_ = 0;
};

} // namespace RodDisplay::Optimising
