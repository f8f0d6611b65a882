// The plan's files in memory that does not grow with the plan: `rodplan --svg` and `--pdf` run
// as processes of their own on the generated plans (examples/plans/make-large-plan.py, every
// pattern its own row) of 1,000 and 100,000 patterns, beside `rodplan --check` of the same
// plans, which reads them alone. Each peak resident set is read by /usr/bin/time from the kernel
// when the process ends: a small process of its own starts rodplan, so that the peak is
// rodplan's, not a copy of this one's. Reported as ratios from the one run: each output's peak at
// 100,000 patterns against its peak at 1,000, and the SVG's bytes per pattern against the PDF's.
// Before it reports, each run must have exited with 0 and written a whole file (an SVG that ends
// in </svg> with a heading for each row, a PDF in %%EOF).

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Run {
  bool whole = false;
  double peakBytes = 0;
  double fileBytes = 0;
};

// rodplan PLAN OPTION [OUT] under /usr/bin/time: its peak resident set, and what it wrote.
Run RunRodplan(const std::string& plan, int patterns, const std::string& option,
               const std::string& out, const std::string& peakFile) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!freopen("/dev/null", "w", stdout)) _exit(126);
    if (out.empty())
      execl("/usr/bin/time", "time", "-f", "%M", "-o", peakFile.c_str(), RODPLAN_PROGRAM,
            plan.c_str(), option.c_str(), static_cast<char*>(nullptr));
    else
      execl("/usr/bin/time", "time", "-f", "%M", "-o", peakFile.c_str(), RODPLAN_PROGRAM,
            plan.c_str(), option.c_str(), out.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  Run run;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return run;
  QFile peak(QString::fromStdString(peakFile));
  if (!peak.open(QIODevice::ReadOnly)) return run;
  run.peakBytes = peak.readAll().trimmed().toDouble() * 1024;
  if (out.empty()) {
    run.whole = run.peakBytes > 0;
    return run;
  }
  QFile file(QString::fromStdString(out));
  if (!file.open(QIODevice::ReadOnly)) return run;
  const QByteArray bytes = file.readAll();
  // An SVG's rows each have their heading as a text; identical patterns, rare in these plans,
  // share one.
  run.whole = run.peakBytes > 0 &&
              bytes.trimmed().endsWith(option == "--svg" ? "</svg>" : "%%EOF") &&
              (option != "--svg" || bytes.count(">Pattern ") >= patterns * 9 / 10);
  run.fileBytes = static_cast<double>(bytes.size());
  return run;
}

void PlanFile_PeakMemory(benchmark::State& state) {
  constexpr int Small = 1'000, Large = 100'000;
  QTemporaryDir folder;
  auto path = [&](int patterns, const char* suffix) {
    return folder.filePath(QString::number(patterns) + suffix).toStdString();
  };
  for (const int patterns : {Small, Large}) {
    const std::string command = std::string("python3 ") + MAKE_LARGE_PLAN + " " +
                                path(patterns, ".json") + " " + std::to_string(patterns);
    if (std::system(command.c_str()) != 0)
      return state.SkipWithError("the plans cannot be generated");
  }
  const std::string peak = path(0, ".peak");
  for (auto _ : state) {
    // Reading alone, then each output, at each size.
    Run runs[3][2];
    const char* options[] = {"--check", "--svg", "--pdf"};
    const char* suffixes[] = {"", ".svg", ".pdf"};
    for (int o = 0; o < 3; ++o)
      for (int p = 0; p < 2; ++p) {
        const int patterns = p == 0 ? Small : Large;
        runs[o][p] = RunRodplan(path(patterns, ".json"), patterns, options[o],
                                o == 0 ? std::string() : path(patterns, suffixes[o]), peak);
        if (!runs[o][p].whole) return state.SkipWithError("rodplan did not write a whole file");
      }
    const char* names[] = {"check", "svg", "pdf"};
    for (int o = 0; o < 3; ++o) {
      state.counters[std::string(names[o]) + "_peak_MB_1000"] = runs[o][0].peakBytes / 1e6;
      state.counters[std::string(names[o]) + "_peak_MB_100000"] = runs[o][1].peakBytes / 1e6;
      state.counters[std::string(names[o]) + "_peak_ratio"] =
          runs[o][1].peakBytes / runs[o][0].peakBytes;
    }
    state.counters["svg_bytes_per_pattern"] = runs[1][1].fileBytes / Large;
    state.counters["pdf_bytes_per_pattern"] = runs[2][1].fileBytes / Large;
    state.counters["svg_vs_pdf_bytes"] = runs[1][1].fileBytes / runs[2][1].fileBytes;
  }
}

} // namespace

BENCHMARK(PlanFile_PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);
