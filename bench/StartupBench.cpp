// Start-up until the window is shown, as whole processes on the offscreen platform: the test
// program's own main against a bare Qt window built from the same Qt classes. Each process ends
// on its window's first paint (ExitOnFirstPaint.cpp); a run is the time from spawning it to
// reaping it. Before timing, both programs are run once to count their widgets by class, and
// the figures are skipped with an error unless the counts agree.

#include "SpawnedProcess.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <string>

extern char** environ;

namespace {

// The widgets a program has built when its window is first painted, "count class" a line.
std::string WidgetCensus(const char* program) {
  const std::string command = std::string("ROD_WIDGET_CENSUS=1 '") + program + "' 2>/dev/null";
  FILE* output = popen(command.c_str(), "r");
  if (!output) return {};
  std::string census;
  std::array<char, 256> buffer;
  while (std::fgets(buffer.data(), buffer.size(), output))
    census += buffer.data();
  return pclose(output) == 0 ? census : std::string();
}

bool SameWidgets(benchmark::State& state) {
  const std::string ours = WidgetCensus(RODTEST_STARTUP);
  const std::string bare = WidgetCensus(BARE_WINDOW_STARTUP);
  if (!ours.empty() && ours == bare) return true;
  state.SkipWithError(
      ("the windows differ in their widgets: ours\n" + ours + "bare\n" + bare).c_str());
  return false;
}

void TimeProcess(benchmark::State& state, const char* program) {
  if (!SameWidgets(state)) return;
  char* arguments[] = {const_cast<char*>(program), nullptr};
  TimeSpawnedProcess(state, arguments, environ);
}

void StartUp_Rodtest(benchmark::State& state) {
  TimeProcess(state, RODTEST_STARTUP);
}
void StartUp_BareWindow(benchmark::State& state) {
  TimeProcess(state, BARE_WINDOW_STARTUP);
}

BENCHMARK(StartUp_Rodtest)
    ->UseManualTime()
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StartUp_BareWindow)
    ->UseManualTime()
    ->Iterations(15)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
