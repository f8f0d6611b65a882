// Run by the plan-reading memory figures as a fresh process: builds a generated plan's text,
// resets the resident high-water mark, reads the text one way, and prints the patterns read,
// the peak resident bytes the read added, and the bytes of the plan model itself (a copy of it,
// exactly sized), one line. Modes: json and csv (our readers), qt (Qt's JSON document alone),
// past-patterns (JSON of one pattern past the limit) and past-pieces (a pattern of one piece past
// the limit, at the end of the text).

#include "GeneratedPlan.h"

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanRead.h>
#include <RodDisplay/platform/alloc/Memory.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long long StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::atoll(line.c_str() + field.size() + 1) * 1024;
  return -1;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string mode = argv[1];
  const long long patterns = std::atoll(argv[2]);
  std::string text = mode == "csv" ? bench::PlanCsv(patterns) : bench::PlanJson(patterns);
  if (mode == "past-pieces") {
    // One more pattern of MaxPiecesPerPattern + 1 pieces before the list closes.
    text.resize(text.size() - 4);
    text += ",\n{\"stock\": \"12 m bar\", \"pieces\": [";
    for (size_t k = 0; k <= RodDisplay::MaxPiecesPerPattern; ++k)
      text += k ? ", {\"length\": 1}" : "{\"length\": 1}";
    text += "]}\n]}\n";
  }
  // The high-water mark starts again from what the process holds now, the text among it.
  std::ofstream("/proc/self/clear_refs") << "5";
  const long long before = StatusBytes("VmRSS");
  long long read = 0;
  long long model = 0;
  if (mode == "qt") {
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
    read = document.object().value("patterns").toArray().size();
  } else {
    const RodDisplay::PlanFileRead result = RodDisplay::ReadPlanText(
        "bench", text, mode == "csv" ? RodDisplay::PlanFormat::Csv : RodDisplay::PlanFormat::Json);
    if (result.plan) {
      read = static_cast<long long>(result.plan->patterns.size());
    } else if (result.messages.size() == 1) {
      // A refusal: how far into the text the one message stands, in lines.
      const QStringList parts = result.messages.front().split(u':');
      read = -parts.value(1).toLongLong();
    }
    const long long peak = StatusBytes("VmHWM");
    if (result.plan) {
      const int64_t start = RodDisplay::AllocMemSize();
      const RodDisplay::CutPlan copy = *result.plan;
      model = RodDisplay::AllocMemSize() - start;
    }
    std::printf("%lld %lld %lld %zu\n", read, peak - before, model, text.size());
    return 0;
  }
  std::printf("%lld %lld %lld %zu\n", read, StatusBytes("VmHWM") - before, model, text.size());
  return 0;
}
