// What the plan view adds per pattern, against the bytes the plan itself holds for it: counted in
// a process of its own, for 100,000 patterns, after the view was built and scrolled through.

#include "PlanBenchPlans.h"

#include <RodDisplay/platform/alloc/Memory.h>
#include <RodDisplay/widgets/PlanView.h>

#include <QApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

using namespace RodDisplay;

namespace {

void PlanMemory(benchmark::State& state) {
  constexpr int Patterns = 100000;
  for (auto _ : state) {
    const int64_t start = AllocMemSize();
    auto plan = BenchPlan(Patterns);
    const int64_t model = AllocMemSize() - start;
    {
      PlanView view;
      view.setGroupIdentical(false);
      view.resize(900, 700);
      view.show();
      const int64_t before = AllocMemSize();
      view.setPlan(plan);
      // Scrolled through, so that its cache of rows is full.
      for (int page = 0; page < 100; ++page) {
        view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + 700 * 20);
        view.viewport()->repaint();
      }
      QApplication::processEvents();
      const int64_t added = AllocMemSize() - before;
      if (view.rowCount() != Patterns) {
        state.SkipWithError("the view does not show every pattern");
        return;
      }
      state.counters["model_bytes_per_pattern"] = static_cast<double>(model) / Patterns;
      state.counters["view_bytes_per_pattern"] = static_cast<double>(added) / Patterns;
    }
  }
}

} // namespace

BENCHMARK(PlanMemory)->Iterations(1);
