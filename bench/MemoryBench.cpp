// What a pattern display costs in allocated bytes, in a process of its own so that no other
// benchmark has filled or grown anything first. After one warm-up display, added and cleared,
// two rounds each add 1,000 displays to the shown test window and clear them; each round reports
// the count before, with the displays and after Clear.

#include "Unit1.h"
#include <RodDisplay/platform/alloc/Memory.h>
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace RodDisplay;

// The form grants this class its private state.
class TForm1Probe {
public:
  static int32_t DisplayCount(const TForm1& form) { return form.Patterns.Length(); }
};

namespace {

constexpr int64_t Displays = 1000;
constexpr int64_t RodBitmapBytes = 481 * 65 * 4;

void Press(TButton* button, int64_t times) {
  for (int64_t k = 0; k < times; ++k)
    static_cast<QPushButton*>(QtPeer::Of(button)->Widget())->click();
  Application().ProcessMessages();
}

void Memory_AddAndClear(benchmark::State& state) {
  auto form = std::make_unique<TForm1>(nullptr);
  form->Show();
  Application().ProcessMessages();
  Press(form->StockDisplayBtn, 1);
  Press(form->ClearBtn, 1);
  for (auto _ : state) {
    for (int round = 1; round <= 2; ++round) {
      const std::string name = "round" + std::to_string(round) + "_";
      const int64_t before = AllocMemSize();
      Press(form->StockDisplayBtn, Displays);
      const int64_t full = AllocMemSize();
      if (TForm1Probe::DisplayCount(*form) != Displays) {
        state.SkipWithError("the window does not hold 1,000 displays");
        return;
      }
      Press(form->ClearBtn, 1);
      const int64_t after = AllocMemSize();
      state.counters[name + "bytes_before"] = static_cast<double>(before);
      state.counters[name + "bytes_per_display"] = static_cast<double>(full - before) / Displays;
      state.counters[name + "bytes_after_clear"] = static_cast<double>(after);
    }
  }
  state.counters["rod_bitmap_bytes"] = RodBitmapBytes;
}

BENCHMARK(Memory_AddAndClear)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
