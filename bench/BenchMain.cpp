// Benchmark entry point: the application object initialised as the test program does it (a
// QApplication on the offscreen platform unless QT_QPA_PLATFORM says otherwise, the Qt widget
// set, the real dialogs), then Google Benchmark.

#include <RodDisplay/platform/qt/Application.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace RodDisplay;

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application().Initialize();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
