// The pattern command end to end in the shown test window on the real widget set: the click
// through the button's widget, then the events it leaves (layout, paint). Timed per added display
// with 100, 1,000 and 5,000 displays already in the box; Clear of 100 and 1,000 displays.

#include "Unit1.h"
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QPushButton>

#include <benchmark/benchmark.h>

#include <memory>

using namespace RodDisplay;

// Takes the newest display off the stack again, so that the stack keeps its height while the
// command is timed over and over. The form grants this class its private state.
class TForm1Probe {
public:
  static void RemoveNewestDisplay(TForm1& form) {
    TDisplayPattern* newest = form.Patterns[form.Patterns.High()];
    form.NextTop -= newest->Height() + 5;
    form.PatternCount -= 1;
    form.Patterns.SetLength(form.Patterns.High());
    delete newest;
  }
};

namespace {

class ShownWindow {
public:
  ShownWindow() {
    form_->Show();
    Application().ProcessMessages();
  }

  void AddDisplay() {
    Press(form_->StockDisplayBtn);
    Application().ProcessMessages();
  }
  void AddDisplays(int64_t count) {
    for (int64_t k = 0; k < count; ++k)
      Press(form_->StockDisplayBtn);
    Application().ProcessMessages();
  }
  void Clear() {
    Press(form_->ClearBtn);
    Application().ProcessMessages();
  }
  void RemoveNewest() {
    TForm1Probe::RemoveNewestDisplay(*form_);
    Application().ProcessMessages();
  }

private:
  static void Press(TButton* button) {
    static_cast<QPushButton*>(QtPeer::Of(button)->Widget())->click();
  }

  std::unique_ptr<TForm1> form_ = std::make_unique<TForm1>(nullptr);
};

void Pattern_AddDisplay(benchmark::State& state) {
  ShownWindow window;
  window.AddDisplays(state.range(0));
  for (auto _ : state) {
    window.AddDisplay();
    state.PauseTiming();
    window.RemoveNewest();
    state.ResumeTiming();
  }
  window.Clear();
}

void Pattern_Clear(benchmark::State& state) {
  ShownWindow window;
  for (auto _ : state) {
    state.PauseTiming();
    window.AddDisplays(state.range(0));
    state.ResumeTiming();
    window.Clear();
  }
  state.counters["seconds_per_display"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A fixed count of iterations for each height, so that the stack is built once for each.
BENCHMARK(Pattern_AddDisplay)->Arg(100)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Pattern_AddDisplay)->Arg(1000)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(Pattern_AddDisplay)->Arg(5000)->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(Pattern_Clear)->Arg(100)->Arg(1000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
