// rodplan's --pdf (read the file, lay the plan out, write the pages) of 10,000 patterns against
// 100, per pattern. Each first checks that the PDF holds pages enough for its patterns.

#include "GeneratedPlan.h"

#include <viewer/PlanOutput.h>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

using bench::PlanJson;

// The pages rodplan writes: one at least for every few patterns, or the PDF did not hold them.
int64_t PdfPages(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const QByteArray pdf = file.readAll();
  int64_t pages = 0;
  for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
    pages += pdf.mid(at, 12) != "/Type /Pages";
  return pages;
}

void PlanPdf_PerPattern(benchmark::State& state) {
  const int64_t patterns = state.range(0);
  QTemporaryDir folder;
  RodPlan::PlanCommand command;
  command.mode = RodPlan::CommandMode::Pdf;
  command.plan = folder.filePath("plan.json");
  command.output = folder.filePath("plan.pdf");
  {
    QFile plan(command.plan);
    const std::string text = PlanJson(patterns);
    if (!plan.open(QIODevice::WriteOnly) ||
        plan.write(text.data(), qint64(text.size())) != qint64(text.size())) {
      state.SkipWithError("cannot write the plan file");
      return;
    }
  }
  if (RodPlan::RunOutput(command) != 0) {
    state.SkipWithError("rodplan --pdf failed");
    return;
  }
  // Every pattern is a row of its own on the pages: at most a dozen rows fit a page.
  const int64_t pages = PdfPages(command.output);
  if (pages < patterns / 12) {
    state.SkipWithError(("the PDF has " + std::to_string(pages) + " pages for " +
                         std::to_string(patterns) + " patterns")
                            .c_str());
    return;
  }
  for (auto _ : state)
    if (RodPlan::RunOutput(command) != 0) state.SkipWithError("rodplan --pdf failed");
  state.counters["pages"] = double(pages);
  state.counters["seconds_per_pattern"] =
      benchmark::Counter(double(patterns), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}

// A run of 100 patterns is short: more of them make its figure as steady as one of 10,000.
BENCHMARK(PlanPdf_PerPattern)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(PlanPdf_PerPattern)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace
