// Benchmark entry point: the application object initialised as the test program does it (a
// QApplication on the offscreen platform unless QT_QPA_PLATFORM says otherwise, the Qt widget
// set, the real dialogs), then Google Benchmark, with the processor's model, its vector
// extensions and the raster's vector path recorded beside the figures.

#include <RodDisplay/platform/graphics/PixelScan.h>
#include <RodDisplay/platform/qt/Application.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

using namespace RodDisplay;

namespace {

// The first "model name" of /proc/cpuinfo, and the AVX2 and AVX-512 flags of its first "flags".
void DescribeProcessor() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string model = "unknown";
  std::set<std::string> extensions;
  bool modelSeen = false;
  bool flagsSeen = false;
  for (std::string line; std::getline(cpuinfo, line) && !(modelSeen && flagsSeen);) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos || colon + 2 > line.size()) continue;
    const std::string value = line.substr(colon + 2);
    if (!modelSeen && line.rfind("model name", 0) == 0) {
      model = value;
      modelSeen = true;
    } else if (!flagsSeen && line.rfind("flags", 0) == 0) {
      std::istringstream flags(value);
      for (std::string flag; flags >> flag;)
        if (flag == "avx2" || flag.rfind("avx512", 0) == 0) extensions.insert(flag);
      flagsSeen = true;
    }
  }
  std::string list;
  for (const std::string& extension : extensions)
    list += (list.empty() ? "" : " ") + extension;
  benchmark::AddCustomContext("cpu_model", model);
  benchmark::AddCustomContext("cpu_vector_extensions", list.empty() ? "none" : list);
  benchmark::AddCustomContext("raster_vector_path", PixelScan::PathName(PixelScan::CurrentPath()));
}

} // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application().Initialize();
  DescribeProcessor();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
