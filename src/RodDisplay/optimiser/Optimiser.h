#pragma once
// Makes the cheapest cutting plan for an order, with a proven bound on how cheap any plan can be.
//
// The linear relaxation over all cutting patterns is solved by column generation: a master
// linear program over the patterns found so far, and for each stock kind an exact bounded
// knapsack that prices the pattern the master lacks most. Its value, rounded up, bounds every
// plan. Plans come from rounding the relaxation down and solving what is left the same way, and
// from an integer program over the patterns found, until one meets the bound or the time is up.
// Among the plans of the least cost found the one with fewer distinct patterns is taken, then
// the one with less waste; a further search for fewer patterns is an option.
// Runs alike give alike results unless the time limit or a cancel stops them.

#include <RodDisplay/plan/CutOrder.h>
#include <RodDisplay/plan/CutPlan.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace RodDisplay {

enum class SolveStatus {
  // The plan meets the bound: no plan is cheaper.
  Optimal,
  // A plan, and a gap to the bound that the search could not close.
  Feasible,
  // Cancelled or out of time: the best plan so far, if any, with its gap.
  Stopped,
  // No plan: the reasons say why.
  Infeasible,
};

// Costs are the order's costs a rod (CutOrder::costOf).
struct SolveProgress {
  int64_t bound = 0;
  std::optional<int64_t> best;
  double seconds = 0;
};

struct SolveOptions {
  double timeLimitSeconds = 30;
  // Set from any thread to stop the solve; it returns its best plan so far.
  const std::atomic<bool>* cancel = nullptr;
  // Called on the solving thread whenever the bound or the best plan improves.
  std::function<void(const SolveProgress&)> progress;
  // After the cost is settled, an integer search for the fewest distinct patterns at that cost.
  // Off, the plan is the one of fewest patterns among those the search for the cost found: on
  // random orders the search costs 2 to 82 times the rest of the solve and saves under 1 % of
  // the patterns (docs/optimiser.md), so it is for orders whose set-ups cost more than the time.
  bool fewerPatterns = false;
};

struct SolveResult {
  SolveStatus status = SolveStatus::Infeasible;
  // Present for every status but Infeasible (and for Stopped when no plan was found in time);
  // its ordered table lists the order's parts as the order lists them.
  std::optional<CutPlan> plan;
  // Why there is no plan: the order's problems, or what the stock cannot hold.
  std::vector<std::string> reasons;

  // The plan's cost and its rods; 0 without a plan.
  int64_t cost = 0;
  int64_t rods = 0;
  // No plan costs less: the relaxation's value rounded up (so far, when stopped).
  int64_t costBound = 0;
  // With one stock kind, or kinds of one cost, no plan has fewer rods.
  std::optional<int64_t> rodBound;
  // cost - costBound, 0 without a plan.
  int64_t gap = 0;
  size_t distinctPatterns = 0;
  // Offcuts and sawn lengths together, in steps.
  int64_t waste = 0;

  size_t columnsGenerated = 0;
  size_t lpSolves = 0;
  size_t integerSolves = 0;
  double seconds = 0;
};

SolveResult Solve(const CutOrder& order, const SolveOptions& options = {});

const char* StatusName(SolveStatus status);

} // namespace RodDisplay
