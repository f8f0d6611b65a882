// Start-up until the window is shown, as whole processes on the offscreen platform: the test
// program's own main against a bare Qt window with as many widgets. Each process ends on its
// window's first paint (ExitOnFirstPaint.cpp); a run is the time from spawning it to reaping it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

void TimeProcess(benchmark::State& state, const char* program) {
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
