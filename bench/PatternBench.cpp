// The pattern command end to end in the shown test window on the real widget set: the click
// through the button's widget, then the events it leaves (layout, paint). Timed per added display
// with 100 to 20,000 displays already in the box, in CPU time (the work) and in real time (until
// the new display is on screen); Clear of 100 to 20,000 displays; building one display from a
// prototype of 100 and 10,000 labels; and what a display costs in resident bytes, beside its
// rod's bitmap, each count in a process of its own.

#include "Unit1.h"
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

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
  static int32_t DisplayCount(const TForm1& form) { return form.Patterns.Length(); }
  static TDisplayPattern* Newest(const TForm1& form) {
    return form.Patterns.Empty() ? nullptr : form.Patterns[form.Patterns.High()];
  }
};

namespace {

// The box's frame, bar, viewport and content, and a few widgets for each display within a screen
// of the view: far below the thousands that the stacks below would need.
constexpr int32_t MaxWidgetsInBox = 100;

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

  TForm1& Form() { return *form_; }
  int32_t DisplayCount() const { return TForm1Probe::DisplayCount(*form_); }
  // Every Qt widget inside the scroll box, its frame, bar and viewport included.
  int32_t WidgetsInBox() const {
    return static_cast<int32_t>(
        QtPeer::Of(form_->ScrollBox1)->Widget()->findChildren<QWidget*>().size());
  }
  // The display's rod has reached the window, in the colour it was drawn in.
  bool IsOnScreen(const TDisplayPattern* display) const {
    if (!display || !display->Rod || display->Top() < 0) return false;
    QWidget* window = QtPeer::Of(form_.get())->Widget();
    QImage shot = window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
    const TScrollBox& box = *form_->ScrollBox1;
    const int left = box.Left() + TScrollBox::BorderWidth + display->Left() + display->Rod->Left();
    const int top = box.Top() + TScrollBox::BorderWidth + display->Top() + display->Rod->Top();
    const QRgb rodColour = ToQColor(display->Rod->RodColor).rgb();
    int inColour = 0;
    for (int y = top; y < top + display->Rod->Height() && y < shot.height(); ++y)
      for (int x = left; x < left + display->Rod->Width() && x < shot.width(); ++x)
        inColour += shot.pixel(x, y) == rodColour;
    return inColour > 1000;
  }
  bool NewestIsOnScreen() const { return IsOnScreen(TForm1Probe::Newest(*form_)); }
  bool FirstIsOnScreen() const {
    return IsOnScreen(dynamic_cast<const TDisplayPattern*>(form_->ScrollBox1->Controls(1)));
  }
  // Moves the box's bar as the user would, to its top or its bottom, and lets the window show it.
  void ScrollByBar(QAbstractSlider::SliderAction action) {
    QtPeer::Of(form_->ScrollBox1)->Widget()->findChild<QScrollBar*>()->triggerAction(action);
    Application().ProcessMessages();
  }

private:
  static void Press(TButton* button) {
    static_cast<QPushButton*>(QtPeer::Of(button)->Widget())->click();
  }

  std::unique_ptr<TForm1> form_ = std::make_unique<TForm1>(nullptr);
};

// The stack must hold what the name says, the new display must reach the screen, and the box
// must hold widgets for only a few displays however many exist.
bool StackIsAsNamed(benchmark::State& state, ShownWindow& window, int64_t displays) {
  if (window.DisplayCount() != displays) {
    state.SkipWithError("the stack does not hold the displays named");
    return false;
  }
  window.AddDisplay();
  const bool shown = window.NewestIsOnScreen();
  const int32_t widgets = window.WidgetsInBox();
  window.RemoveNewest();
  if (!shown) {
    state.SkipWithError("the new display did not reach the screen");
    return false;
  }
  if (widgets > MaxWidgetsInBox) {
    state.SkipWithError(("the box holds " + std::to_string(widgets) + " widgets").c_str());
    return false;
  }
  return true;
}

void Pattern_AddDisplay(benchmark::State& state) {
  ShownWindow window;
  window.AddDisplays(state.range(0));
  if (!StackIsAsNamed(state, window, state.range(0))) return;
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
    if (window.DisplayCount() != state.range(0)) {
      state.SkipWithError("the stack does not hold the displays named");
      break;
    }
    state.ResumeTiming();
    window.Clear();
  }
  if (window.DisplayCount() != 0) state.SkipWithError("Clear left displays behind");
  state.counters["seconds_per_display"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The bar dragged from the bottom of the stack to its top, until the first display is on the
// screen: the widgets of a screenful of displays are made, those at the bottom go.
void Pattern_ScrollToTop(benchmark::State& state) {
  ShownWindow window;
  window.AddDisplays(state.range(0));
  window.ScrollByBar(QAbstractSlider::SliderToMinimum);
  const bool shown = window.FirstIsOnScreen();
  window.ScrollByBar(QAbstractSlider::SliderToMaximum);
  if (window.DisplayCount() != state.range(0) || !shown) {
    state.SkipWithError("the first of the displays named did not reach the screen");
    return;
  }
  for (auto _ : state) {
    window.ScrollByBar(QAbstractSlider::SliderToMinimum);
    state.PauseTiming();
    window.ScrollByBar(QAbstractSlider::SliderToMaximum);
    state.ResumeTiming();
  }
  window.Clear();
}

// A hidden prototype in the box beside the form's own, with an image and `labels` labels, every
// one of them copied: their captions begin with "P" and "N" by turns. Each has a name, which an
// "N" caption has its label's name read for.
TPanel* MakePrototype(TForm1& form, int64_t labels) {
  auto* prototype = new TPanel(&form);
  prototype->SetBoundsRect(form.Panel1->BoundsRect());
  prototype->SetVisible(false);
  prototype->SetParent(form.ScrollBox1);
  auto* image = new TImage(&form);
  image->SetBoundsRect(form.Image3->BoundsRect());
  image->SetParent(prototype);
  for (int64_t k = 0; k < labels; ++k) {
    auto* label = new TLabel(&form);
    label->SetBounds(24, 8 + static_cast<int32_t>(k % 100), 53, 13);
    label->SetName("Label" + std::to_string(k));
    label->SetCaption(k % 2 ? "Number to cut" : "Pattern # 1");
    label->SetParent(prototype);
  }
  return prototype;
}

// One display built from the prototype in the shown box: the model's copies and their widgets.
// Qt's first paint of the display is left out of the timing: a widget with thousands of
// overlapping visible children paints in time quadratic in their number (each child subtracts
// the opaque siblings above it), which no building on our side can change. Every copy is checked
// to hold its model's bounds and a widget, so that no copy shrunk to nothing is timed.
void Pattern_BuildFromPrototype(benchmark::State& state) {
  ShownWindow window;
  TPanel* prototype = MakePrototype(window.Form(), state.range(0));
  Application().ProcessMessages();
  for (auto _ : state) {
    auto* display = new TDisplayPattern(prototype);
    state.PauseTiming();
    bool complete = display->ControlCount() == state.range(0) + 1;
    for (int32_t i = 0; complete && i < display->ControlCount(); ++i)
      complete = display->Controls(i)->Peer() &&
                 display->Controls(i)->BoundsRect() == prototype->Controls(i)->BoundsRect();
    Application().ProcessMessages();
    delete display;
    Application().ProcessMessages();
    state.ResumeTiming();
    if (!complete) {
      state.SkipWithError("the display does not hold a shown copy of every child at its bounds");
      break;
    }
  }
  state.counters["seconds_per_child"] = benchmark::Counter(
      static_cast<double>(state.range(0) + 1),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Resident bytes per display with the argument's count shown, and what stays resident after
// Clear against the figure before the first display, read in a fresh process so that nothing an
// earlier benchmark left in this one's heap counts.
void Pattern_Resident(benchmark::State& state) {
  const std::string count = std::to_string(state.range(0));
  const std::string command = std::string(RESIDENT_MEMORY) + " " + count;
  for (auto _ : state) {
    FILE* process = popen(command.c_str(), "r");
    long long made = 0, before = 0, full = 0, cleared = 0;
    const bool read = process && std::fscanf(process, "%lld %lld %lld %lld", &made, &before, &full,
                                             &cleared) == 4;
    if (process) pclose(process);
    if (!read || made != state.range(0)) {
      state.SkipWithError("the process did not build the displays named");
      break;
    }
    state.counters["resident_bytes_per_display"] =
        static_cast<double>(full - before) / static_cast<double>(made);
    state.counters["rod_bitmap_bytes"] = 481 * 65 * 4;
    state.counters["resident_before"] = static_cast<double>(before);
    state.counters["resident_after_clear"] = static_cast<double>(cleared);
  }
}

// A fixed count of iterations for each height, so that the stack is built once for each
// repetition.
BENCHMARK(Pattern_AddDisplay)
    ->ArgsProduct({{100, 200, 1000, 5000, 20000}})
    ->Iterations(1000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Pattern_Clear)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(20000)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Pattern_ScrollToTop)
    ->Arg(200)
    ->Arg(20000)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Pattern_BuildFromPrototype)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Pattern_Resident)
    ->Arg(20000)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
