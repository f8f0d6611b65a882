// The optimiser on uniform random orders in the style of the classical bin-packing sets: pieces
// of 20 to 100 on rods of 150, no kerf, 120 to 1,000 pieces. Each size solves the same instances
// three ways in one run and reports, as ratios: rods against the rounded-up bound (the share at
// 1.00 and the worst excess), rods against a first fit decreasing, distinct patterns against the
// plain column generation's (no search for fewer patterns), and the time until the plan met the
// bound (median and largest).

#include <RodDisplay/optimiser/Optimiser.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>

using namespace RodDisplay;

namespace {

constexpr int kInstances = 10;
constexpr int32_t kCapacity = 150;
constexpr int32_t kShortest = 20;
constexpr int32_t kLongest = 100;

CutOrder UniformOrder(uint32_t seed, int pieces) {
  std::mt19937 random(seed);
  std::map<int32_t, int32_t> lengths;
  for (int i = 0; i < pieces; ++i)
    ++lengths[std::uniform_int_distribution<int32_t>(kShortest, kLongest)(random)];
  CutOrder order;
  order.stocks = {{kCapacity, "Bin", {}, 1}};
  for (auto it = lengths.rbegin(); it != lengths.rend(); ++it)
    order.parts.push_back({"L" + std::to_string(it->first), it->first, it->second, {}});
  return order;
}

// The reference a user writes first: each piece, longest first, into the first rod it fits.
int64_t FirstFitDecreasingRods(const CutOrder& order) {
  std::vector<int32_t> pieces;
  for (const OrderPart& p : order.parts)
    pieces.insert(pieces.end(), static_cast<size_t>(p.quantity), p.length);
  std::sort(pieces.rbegin(), pieces.rend());
  std::vector<int64_t> left;
  for (int32_t piece : pieces) {
    auto rod = std::find_if(left.begin(), left.end(), [&](int64_t l) { return l >= piece; });
    if (rod == left.end()) {
      left.push_back(order.capacity(0));
      rod = left.end() - 1;
    }
    *rod -= piece;
  }
  return static_cast<int64_t>(left.size());
}

bool IsUniformInstance(const CutOrder& order, int pieces) {
  if (order.pieceCount() != pieces || order.stocks.size() != 1 || order.capacity(0) != kCapacity)
    return false;
  return std::all_of(order.parts.begin(), order.parts.end(), [](const OrderPart& p) {
    return p.length >= kShortest && p.length <= kLongest;
  });
}

void OptimiserUniform(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  std::vector<CutOrder> orders;
  for (int i = 0; i < kInstances; ++i) {
    orders.push_back(UniformOrder(static_cast<uint32_t>(1000 * pieces + i), pieces));
    if (!IsUniformInstance(orders.back(), pieces)) {
      state.SkipWithError("an instance is not the uniform order it names");
      return;
    }
  }
  int atBound = 0;
  int64_t worstExcess = 0, rods = 0, ffdRods = 0, patterns = 0, plainPatterns = 0;
  std::vector<double> toBound;
  for (auto _ : state) {
    for (const CutOrder& order : orders) {
      double reached = -1;
      SolveOptions options;
      options.timeLimitSeconds = 60;
      options.progress = [&](const SolveProgress& p) {
        if (reached < 0 && p.best && *p.best <= p.bound) reached = p.seconds;
      };
      const SolveResult r = Solve(order, options);
      SolveOptions plain;
      plain.timeLimitSeconds = 60;
      plain.fewerPatterns = false;
      const SolveResult p = Solve(order, plain);
      if (!r.plan || !r.plan->validate().empty() || !r.rodBound || !p.plan) {
        state.SkipWithError("the optimiser returned no valid plan");
        return;
      }
      atBound += r.rods == *r.rodBound;
      worstExcess = std::max(worstExcess, r.rods - *r.rodBound);
      rods += r.rods;
      ffdRods += FirstFitDecreasingRods(order);
      patterns += static_cast<int64_t>(r.distinctPatterns);
      plainPatterns += static_cast<int64_t>(p.distinctPatterns);
      toBound.push_back(reached < 0 ? r.seconds : reached);
    }
  }
  std::sort(toBound.begin(), toBound.end());
  state.counters["instances"] = static_cast<double>(toBound.size());
  state.counters["share_at_bound"] = static_cast<double>(atBound) / toBound.size();
  state.counters["worst_excess_rods"] = static_cast<double>(worstExcess);
  state.counters["rods_vs_ffd"] = static_cast<double>(rods) / ffdRods;
  state.counters["patterns_vs_plain"] = static_cast<double>(patterns) / plainPatterns;
  state.counters["to_bound_median_s"] = toBound[toBound.size() / 2];
  state.counters["to_bound_largest_s"] = toBound.back();
}

BENCHMARK(OptimiserUniform)
    ->Arg(120)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace
