// Reading a JSON plan of 100,000 patterns into the model (Qt's check of the document, the scan
// of its values, exact lengths, validation) against Qt's parse of the same bytes alone, the
// document dropped again on both sides. Each first checks that every pattern was read.

#include "GeneratedPlan.h"

#include <RodDisplay/planfile/PlanFile.h>

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using bench::PlanJson;

constexpr int64_t ReadPatterns = 100'000;

void PlanRead_Ours(benchmark::State& state) {
  const std::string text = PlanJson(ReadPatterns);
  const RodDisplay::PlanFileRead first =
      RodDisplay::ReadPlanText("bench.json", text, RodDisplay::PlanFormat::Json);
  if (!first.plan || int64_t(first.plan->patterns.size()) != ReadPatterns) {
    state.SkipWithError("the generated plan did not read whole");
    return;
  }
  for (auto _ : state) {
    RodDisplay::PlanFileRead read =
        RodDisplay::ReadPlanText("bench.json", text, RodDisplay::PlanFormat::Json);
    benchmark::DoNotOptimize(read.plan->patterns.data());
  }
  state.counters["bytes"] = double(text.size());
}

void PlanRead_QtParse(benchmark::State& state) {
  const std::string text = PlanJson(ReadPatterns);
  const QByteArray bytes = QByteArray::fromRawData(text.data(), qsizetype(text.size()));
  if (QJsonDocument::fromJson(bytes).object().value("patterns").toArray().size() != ReadPatterns) {
    state.SkipWithError("Qt did not read the generated plan whole");
    return;
  }
  for (auto _ : state) {
    QJsonDocument document = QJsonDocument::fromJson(bytes);
    benchmark::DoNotOptimize(document);
  }
  state.counters["bytes"] = double(text.size());
}

BENCHMARK(PlanRead_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PlanRead_QtParse)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
} // namespace
