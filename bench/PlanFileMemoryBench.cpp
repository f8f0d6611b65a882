// The plan's files in memory that does not grow with the plan: `rodplan --svg` and `--pdf` run
// as processes of their own on plans of 1,000 and 100,000 patterns, each one's peak resident
// memory read from the kernel when it ends (wait4). Reported as ratios from the one run: each
// format's peak at 100,000 patterns against its peak at 1,000, and the SVG's bytes per pattern
// against the PDF's. Before it reports, each run must have exited with 0 and written a whole
// file (an SVG that ends in </svg>, a PDF in %%EOF).

#include "PlanBenchPlans.h"

#include <RodDisplay/planfile/PlanFile.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run {
  bool whole = false;
  double peakBytes = 0;
  double fileBytes = 0;
};

// rodplan PLAN --FORMAT OUT, its peak resident set and what it wrote.
Run RunRodplan(const std::string& plan, const std::string& format, const std::string& out) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    execl(RODPLAN_PROGRAM, RODPLAN_PROGRAM, plan.c_str(), ("--" + format).c_str(), out.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  Run run;
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return run;
  QFile file(QString::fromStdString(out));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !file.open(QIODevice::ReadOnly)) return run;
  const QByteArray bytes = file.readAll();
  run.whole = bytes.trimmed().endsWith(format == "svg" ? "</svg>" : "%%EOF");
  run.peakBytes = usage.ru_maxrss * 1024.0;
  run.fileBytes = static_cast<double>(bytes.size());
  return run;
}

void PlanFile_PeakMemory(benchmark::State& state) {
  constexpr int Small = 1'000, Large = 100'000;
  QTemporaryDir folder;
  auto planPath = [&](int patterns) {
    return folder.filePath(QString::number(patterns) + ".json").toStdString();
  };
  for (const int patterns : {Small, Large}) {
    QFile file(QString::fromStdString(planPath(patterns)));
    if (!file.open(QIODevice::WriteOnly)) return state.SkipWithError("the plans cannot be written");
    file.write(QByteArray::fromStdString(
        RodDisplay::WritePlanText(*BenchPlan(patterns), RodDisplay::PlanFormat::Json)));
  }
  for (auto _ : state) {
    Run runs[2][2];
    const char* formats[] = {"svg", "pdf"};
    for (int f = 0; f < 2; ++f)
      for (int p = 0; p < 2; ++p) {
        const int patterns = p == 0 ? Small : Large;
        runs[f][p] =
            RunRodplan(planPath(patterns), formats[f],
                       folder.filePath(QString::number(patterns) + "." + formats[f]).toStdString());
        if (!runs[f][p].whole) return state.SkipWithError("rodplan did not write a whole file");
      }
    state.counters["svg_peak_MB_1000"] = runs[0][0].peakBytes / 1e6;
    state.counters["svg_peak_MB_100000"] = runs[0][1].peakBytes / 1e6;
    state.counters["pdf_peak_MB_1000"] = runs[1][0].peakBytes / 1e6;
    state.counters["pdf_peak_MB_100000"] = runs[1][1].peakBytes / 1e6;
    state.counters["svg_peak_ratio"] = runs[0][1].peakBytes / runs[0][0].peakBytes;
    state.counters["pdf_peak_ratio"] = runs[1][1].peakBytes / runs[1][0].peakBytes;
    state.counters["svg_bytes_per_pattern"] = runs[0][1].fileBytes / Large;
    state.counters["pdf_bytes_per_pattern"] = runs[1][1].fileBytes / Large;
    state.counters["svg_vs_pdf_bytes"] = runs[0][1].fileBytes / runs[1][1].fileBytes;
  }
}

} // namespace

BENCHMARK(PlanFile_PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
