// Start-up until the window is shown, as whole processes on the offscreen platform: the test
// program's own main against a bare Qt window built from the same Qt classes. Each process ends
// on its window's first paint (ExitOnFirstPaint.cpp); a run is the time from spawning it to
// reaping it. Before timing, both programs are run once to count their widgets by class, and
// the figures are skipped with an error unless the counts agree.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>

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
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  char* arguments[] = {const_cast<char*>(program), nullptr};
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, program, &quiet, nullptr, arguments, environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not start and end cleanly");
      break;
    }
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  posix_spawn_file_actions_destroy(&quiet);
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
