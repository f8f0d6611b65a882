// Reading plans of 1,000,000 patterns. Time: JSON into the checked model (our scan, exact
// lengths, validation) against Qt's parse of the same bytes alone, and our scan's tokens alone;
// CSV into the model (read in chunks on every core) against a plain split of the same bytes into
// lines (views of the bytes, and Qt strings). Memory, each in a fresh
// process: the peak the read adds per pattern against the model's own bytes per pattern, Qt's
// document beside it, and files past a limit refused within the memory of the streaming read.
// Each first checks that it read every pattern, or stopped where the limit is passed.

#include "GeneratedPlan.h"

#include <RodDisplay/planfile/JsonScan.h>
#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanRead.h>

#include <benchmark/benchmark.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

constexpr int64_t ReadPatterns = 1'000'000;

const std::string& Json() {
  static const std::string text = bench::PlanJson(ReadPatterns);
  return text;
}

const std::string& Csv() {
  static const std::string text = bench::PlanCsv(ReadPatterns);
  return text;
}

void ReadOurs(benchmark::State& state, const std::string& text, RodDisplay::PlanFormat format) {
  const RodDisplay::PlanFileRead first = RodDisplay::ReadPlanText("bench", text, format);
  if (!first.plan || int64_t(first.plan->patterns.size()) != ReadPatterns) {
    state.SkipWithError("the generated plan did not read whole");
    return;
  }
  for (auto _ : state) {
    RodDisplay::PlanFileRead read = RodDisplay::ReadPlanText("bench", text, format);
    benchmark::DoNotOptimize(read.plan->patterns.data());
  }
  state.counters["bytes"] = double(text.size());
  state.counters["patterns"] = double(first.plan->patterns.size());
}

void PlanRead_Ours(benchmark::State& state) {
  ReadOurs(state, Json(), RodDisplay::PlanFormat::Json);
}

void PlanRead_QtParse(benchmark::State& state) {
  const std::string& text = Json();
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

// The tokens alone, as the reader takes them: what the scan costs of the read.
void PlanRead_ScanAlone(benchmark::State& state) {
  const std::string& text = Json();
  auto scan = [&text]() {
    RodDisplay::JsonScan scan(text);
    int64_t objects = 0;
    for (RodDisplay::JsonToken token = scan.Next(); token.kind != RodDisplay::JsonKind::End;
         token = scan.Next()) {
      if (token.kind == RodDisplay::JsonKind::Invalid) return int64_t{-1};
      objects += token.kind == RodDisplay::JsonKind::BeginObject;
    }
    return objects;
  };
  if (scan() < ReadPatterns) {
    state.SkipWithError("the scan did not pass every pattern");
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(scan());
  state.counters["bytes"] = double(text.size());
}

void PlanReadCsv_Ours(benchmark::State& state) {
  ReadOurs(state, Csv(), RodDisplay::PlanFormat::Csv);
}

// The same bytes cut into lines, each kept as a view: the least a reader of rows does.
void PlanReadCsv_LineSplit(benchmark::State& state) {
  const std::string_view text = Csv();
  auto split = [text]() {
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
      const size_t end = std::min(text.find('\n', at), text.size());
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  };
  if (split().size() < size_t(ReadPatterns)) {
    state.SkipWithError("the split did not find every pattern's rows");
    return;
  }
  for (auto _ : state) {
    std::vector<std::string_view> lines = split();
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["bytes"] = double(text.size());
}

// The same bytes as Qt text cut into lines: what a reader of rows over Qt's strings starts from.
void PlanReadCsv_QtLineSplit(benchmark::State& state) {
  const std::string& text = Csv();
  auto split = [&text]() {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).split(u'\n');
  };
  if (split().size() < ReadPatterns) {
    state.SkipWithError("the split did not find every pattern's rows");
    return;
  }
  for (auto _ : state) {
    QStringList lines = split();
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["bytes"] = double(text.size());
}

struct Measured {
  long long read = 0;
  long long peak = 0;
  long long model = 0;
  long long bytes = 0;
};

bool Measure(const char* mode, int64_t patterns, Measured& into) {
  const std::string command =
      std::string(PLAN_READ_MEMORY) + " " + mode + " " + std::to_string(patterns);
  FILE* process = popen(command.c_str(), "r");
  const bool read = process && std::fscanf(process, "%lld %lld %lld %lld", &into.read, &into.peak,
                                           &into.model, &into.bytes) == 4;
  if (process) pclose(process);
  return read;
}

// Peak resident bytes a read adds per pattern, against the model's own bytes per pattern.
void PlanRead_Memory(benchmark::State& state) {
  for (auto _ : state) {
    Measured json, csv, qt, pastPatterns, pastPieces;
    if (!Measure("json", ReadPatterns, json) || json.read != ReadPatterns ||
        !Measure("csv", ReadPatterns, csv) || csv.read != ReadPatterns ||
        !Measure("qt", ReadPatterns, qt) || qt.read != ReadPatterns) {
      state.SkipWithError("a process did not read every pattern");
      return;
    }
    // Refused at the line of the pattern past the limit: the generated JSON holds one pattern a
    // line from its third.
    if (!Measure("past-patterns", ReadPatterns + 1, pastPatterns) ||
        pastPatterns.read != -(ReadPatterns + 3) ||
        !Measure("past-pieces", ReadPatterns - 1, pastPieces) ||
        pastPieces.read != -(ReadPatterns + 2)) {
      state.SkipWithError("a file past a limit was not refused where the limit is passed");
      return;
    }
    const double patterns = double(ReadPatterns);
    state.counters["model_bytes_per_pattern"] = double(json.model) / patterns;
    state.counters["json_read_bytes_per_pattern"] = double(json.peak) / patterns;
    state.counters["csv_read_bytes_per_pattern"] = double(csv.peak) / patterns;
    state.counters["qt_document_bytes_per_pattern"] = double(qt.peak) / patterns;
    state.counters["json_file_bytes_per_pattern"] = double(json.bytes) / patterns;
    state.counters["past_patterns_bytes_per_pattern"] = double(pastPatterns.peak) / patterns;
    state.counters["past_pieces_bytes_per_pattern"] = double(pastPieces.peak) / patterns;
  }
}

BENCHMARK(PlanRead_Ours)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(PlanRead_QtParse)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(PlanRead_ScanAlone)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
// Read on every core: the CPU column is the whole process's, all threads summed, beside the wall
// time the ratio is taken from.
BENCHMARK(PlanReadCsv_Ours)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(PlanReadCsv_LineSplit)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(PlanReadCsv_QtLineSplit)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(PlanRead_Memory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
