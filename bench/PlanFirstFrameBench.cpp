// Opening a plan file of 1,000,000 patterns in rodplan's window until its view paints the first
// frame with rows, against `rodplan --check` of the same file (reading, checking and summing it
// alone), as whole processes on the offscreen platform. Before timing, each is run once and
// skipped with an error unless it reports every pattern: the window its rows, the check its
// summary.

#include "GeneratedPlan.h"
#include "SpawnedProcess.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int64_t FramePatterns = 1'000'000;

// The generated plan, written once a process to a file that goes when the process ends.
const std::string& LargePlanFile() {
  static const std::string path = [] {
    std::string name = "/tmp/rod-first-frame-XXXXXX.json";
    const int fd = mkstemps(name.data(), 5);
    if (fd < 0) return std::string();
    close(fd);
    std::ofstream(name, std::ios::binary) << bench::PlanJson(FramePatterns);
    return name;
  }();
  static const struct Remove {
    ~Remove() {
      if (!path.empty()) unlink(path.c_str());
    }
  } remove;
  return path;
}

std::vector<std::string> Command(const char* program, bool check) {
  if (check) return {program, "--check", LargePlanFile()};
  return {program, LargePlanFile()};
}

// What the program prints on standard output, or empty when it fails.
std::string OutputOf(const std::vector<std::string>& command) {
  std::string line = "QT_QPA_PLATFORM=offscreen";
  for (const std::string& word : command)
    line += " '" + word + "'";
  FILE* output = popen((line + " 2>/dev/null").c_str(), "r");
  if (!output) return {};
  std::string text;
  std::array<char, 256> buffer;
  while (std::fgets(buffer.data(), buffer.size(), output))
    text += buffer.data();
  return pclose(output) == 0 ? text : std::string();
}

void TimeProcess(benchmark::State& state, bool check) {
  if (LargePlanFile().empty()) {
    state.SkipWithError("the generated plan could not be written");
    return;
  }
  const std::vector<std::string> command = Command(check ? RODPLAN : RODPLAN_FIRST_FRAME, check);
  const std::string said = OutputOf(command);
  const std::string expected = check ? "Patterns: " + std::to_string(FramePatterns) + "\n"
                                     : " patterns " + std::to_string(FramePatterns) + "\n";
  if (said.find(expected) == std::string::npos || (!check && said.rfind("rows 0 ", 0) == 0)) {
    state.SkipWithError(("the program did not report every pattern: " + said).c_str());
    return;
  }
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry)
    if (std::string(*entry).rfind("QT_QPA_PLATFORM=", 0) != 0) variables.push_back(*entry);
  variables.push_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> envp, argv;
  for (std::string& variable : variables)
    envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<std::string> words = command;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  TimeSpawnedProcess(state, argv.data(), envp.data());
  state.counters["patterns"] = static_cast<double>(FramePatterns);
}

void PlanFirstFrame_Window(benchmark::State& state) {
  TimeProcess(state, false);
}
void PlanFirstFrame_Check(benchmark::State& state) {
  TimeProcess(state, true);
}

BENCHMARK(PlanFirstFrame_Window)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK(PlanFirstFrame_Check)->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

} // namespace
