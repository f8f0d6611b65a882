// The optimiser on orders in the styles of the public bin-packing sets with proven optima
// (BinPackingStyles.h). Each benchmark first checks that every instance is what it names, then
// solves each one twice in the same run, with and without the search for fewer patterns, and
// reports: the share of instances whose rods meet the rounded-up bound and the worst excess;
// rods against a first fit decreasing; the time until the plan met the bound (median and
// largest; the whole solve for an instance that never did); and, as ratios of the search against
// none, distinct patterns and solving time. The default options' solve gives the first figures.

#include "BinPackingStyles.h"

#include <RodDisplay/optimiser/Optimiser.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

using namespace RodDisplay;
using namespace RodDisplay::BinPacking;

namespace {

constexpr double kTimeLimitSeconds = 60;

SolveResult Solved(const CutOrder& order, bool fewerPatterns, double* reachedBound) {
  SolveOptions options;
  options.timeLimitSeconds = kTimeLimitSeconds;
  options.fewerPatterns = fewerPatterns;
  double reached = -1;
  options.progress = [&](const SolveProgress& p) {
    if (reached < 0 && p.best && *p.best <= p.bound) reached = p.seconds;
  };
  SolveResult r = Solve(order, options);
  *reachedBound = reached < 0 ? r.seconds : reached;
  return r;
}

bool Valid(const SolveResult& r) {
  return r.plan && r.plan->validate().empty() && r.rodBound && r.rods >= *r.rodBound;
}

void SolveStyle(benchmark::State& state, const std::function<std::vector<Instance>()>& draw) {
  const std::vector<Instance> instances = draw();
  if (instances.empty()) {
    state.SkipWithError("no instances drawn");
    return;
  }
  for (const Instance& instance : instances)
    if (const std::vector<std::string> problems = Mismatches(instance); !problems.empty()) {
      state.SkipWithError(("an instance is not what it names: " + problems.front()).c_str());
      return;
    }
  const bool searchByDefault = SolveOptions{}.fewerPatterns;
  int atBound = 0;
  int64_t worstExcess = 0, rods = 0, ffdRods = 0, searched = 0, unsearched = 0, pieces = 0;
  double searchSeconds = 0, plainSeconds = 0;
  std::vector<double> toBound;
  for (auto _ : state)
    for (const Instance& instance : instances) {
      double searchReached = 0, plainReached = 0;
      const SolveResult search = Solved(instance.order, true, &searchReached);
      const SolveResult plain = Solved(instance.order, false, &plainReached);
      if (!Valid(search) || !Valid(plain)) {
        state.SkipWithError("the optimiser returned no valid plan");
        return;
      }
      const SolveResult& r = searchByDefault ? search : plain;
      atBound += r.rods == *r.rodBound;
      worstExcess = std::max(worstExcess, r.rods - *r.rodBound);
      rods += r.rods;
      ffdRods += FirstFitDecreasingRods(instance.order);
      searched += static_cast<int64_t>(search.distinctPatterns);
      unsearched += static_cast<int64_t>(plain.distinctPatterns);
      searchSeconds += search.seconds;
      plainSeconds += plain.seconds;
      pieces += instance.order.pieceCount();
      toBound.push_back(searchByDefault ? searchReached : plainReached);
    }
  std::sort(toBound.begin(), toBound.end());
  const double n = static_cast<double>(toBound.size());
  state.counters["instances"] = n;
  state.counters["mean_pieces"] = static_cast<double>(pieces) / n;
  state.counters["at_bound"] = static_cast<double>(atBound);
  state.counters["share_at_bound"] = atBound / n;
  state.counters["worst_excess_rods"] = static_cast<double>(worstExcess);
  state.counters["rods_vs_ffd"] = static_cast<double>(rods) / static_cast<double>(ffdRods);
  state.counters["to_bound_median_s"] = toBound[toBound.size() / 2];
  state.counters["to_bound_largest_s"] = toBound.back();
  state.counters["patterns_search_vs_none"] =
      static_cast<double>(searched) / static_cast<double>(unsearched);
  state.counters["seconds_search_vs_none"] = searchSeconds / plainSeconds;
  state.counters["seconds_none_mean"] = plainSeconds / n;
}

void Register(const std::string& name, std::function<std::vector<Instance>()> draw) {
  benchmark::RegisterBenchmark(("Optimiser/" + name).c_str(),
                               [draw](benchmark::State& state) { SolveStyle(state, draw); })
      ->Iterations(1)
      ->Unit(benchmark::kSecond);
}

// Google Benchmark names the cores and the load; the processor's model goes beside them.
std::string ProcessorModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);)
    if (line.rfind("model name", 0) == 0 && line.find(": ") != std::string::npos)
      return line.substr(line.find(": ") + 2);
  return "unknown";
}

// Instances a benchmark: 20 for each size of Falkenauer's and for Scholl's third set; Scholl's
// first set 3 of each of its 9 classes a size (27), the second 2 of each of its 12 (24);
// Schwerin and Wäscher's 25 a size; the hard style 28.
const bool kRegistered = [] {
  benchmark::AddCustomContext("cpu_model", ProcessorModel());
  for (const int32_t n : {120, 250, 500, 1000})
    Register("FalkenauerUniform/" + std::to_string(n), [n] { return FalkenauerUniform(n, 20); });
  for (const int32_t n : {60, 120, 249, 501})
    Register("FalkenauerTriplets/" + std::to_string(n), [n] { return FalkenauerTriplets(n, 20); });
  for (const int32_t n : {50, 100, 200, 500})
    Register("SchollFirst/" + std::to_string(n), [n] { return SchollFirst(n, 3); });
  for (const int32_t n : {50, 100, 200, 500})
    Register("SchollSecond/" + std::to_string(n), [n] { return SchollSecond(n, 2); });
  Register("SchollThird/200", [] { return SchollThird(20); });
  for (const int32_t n : {100, 120})
    Register("SchwerinWaescher/" + std::to_string(n), [n] { return SchwerinWaescher(n, 25); });
  Register("HardStyle/160-200", [] { return HardStyle(28); });
  return true;
}();

} // namespace
