// LoadLengths on the rod of a pattern display (481 x 65, labels on) for 2, 6 and 1,000 pieces,
// against the least any layout does with a list: copying it and forming its running totals in
// plain vectors. The counter is the time per piece.

#include <RodDisplay/components/U_DisplayRodPattern.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

using namespace RodDisplay;

namespace {

// Sorted random lengths from 1 to 20, as the commands make them.
std::vector<int32_t> RandomLengths(int32_t count) {
  std::mt19937 generator(12345);
  std::uniform_int_distribution<int32_t> length(1, 20);
  std::vector<int32_t> lengths(static_cast<size_t>(count));
  for (int32_t& value : lengths)
    value = length(generator);
  std::sort(lengths.begin(), lengths.end());
  return lengths;
}

void ReportPerPiece(benchmark::State& state) {
  state.counters["seconds_per_piece"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LoadLengths_Ours(benchmark::State& state) {
  const std::vector<int32_t> values = RandomLengths(static_cast<int32_t>(state.range(0)));
  TRodLengths lengths;
  lengths.SetLength(static_cast<int32_t>(values.size()));
  for (int32_t i = 0; i < lengths.Length(); ++i)
    lengths[i] = values[static_cast<size_t>(i)];

  auto owner = std::make_unique<TComponent>(nullptr);
  auto* model = new TImage(owner.get());
  model->SetBounds(0, 0, 481, 65);
  auto* rod = new tRod(model, clSilver, clBtnFace);
  for (auto _ : state) {
    rod->LoadLengths(lengths);
    benchmark::DoNotOptimize(rod->CutX);
  }
  ReportPerPiece(state);
}

void LoadLengths_CopyAndTotals(benchmark::State& state) {
  const std::vector<int32_t> values = RandomLengths(static_cast<int32_t>(state.range(0)));
  std::vector<int32_t> copy;
  std::vector<int32_t> totals;
  for (auto _ : state) {
    copy = values;
    totals.resize(copy.size());
    std::inclusive_scan(copy.begin(), copy.end(), totals.begin());
    benchmark::DoNotOptimize(totals.data());
    benchmark::ClobberMemory();
  }
  ReportPerPiece(state);
}

BENCHMARK(LoadLengths_Ours)->Arg(2)->Arg(6)->Arg(1000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LoadLengths_CopyAndTotals)
    ->Arg(2)
    ->Arg(6)
    ->Arg(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
