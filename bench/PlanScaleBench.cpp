// The plan view's resize and zoom step at 1,000,000 patterns against 1,000 (CPU per step): each
// step makes the scene for the new width, lays out the rows around the view and draws the frame;
// the other rows keep the heights they had until the view measures them from the event loop,
// which the timed steps never reach. Each first checks that the view holds every pattern as a
// row, that the steps changed the width the rows are laid out at, and that the rows in view have
// the heights of their layouts at that width.

#include "PlanBenchPlans.h"

#include <RodDisplay/widgets/PlanView.h>

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace RodDisplay;

namespace {

std::unique_ptr<PlanView> ShownRows(const std::shared_ptr<const CutPlan>& plan) {
  auto view = std::make_unique<PlanView>();
  view->setGroupIdentical(false);
  view->resize(900, 700);
  view->setPlan(plan);
  view->show();
  // The first row at the top: the header, its parts list and legend, can fill the viewport.
  view->setCurrentRow(0);
  return view;
}

// Whether the rows in view were laid out at the view's width: their heights are their layouts'.
bool RowsInViewLaidOut(const PlanView& view) {
  int rows = 0;
  for (int r = 0; r < view.rowCount() && view.rowRect(r).top() < view.viewport()->height(); ++r) {
    if (view.rowRect(r).bottom() < 0) continue;
    const RowLayout* layout = view.rowLayout(r);
    if (!layout || layout->height != view.rowRect(r).height()) return false;
    ++rows;
  }
  return rows > 0;
}

template <typename Step> void TimeSteps(benchmark::State& state, Step step) {
  const int patterns = static_cast<int>(state.range(0));
  auto view = ShownRows(BenchPlan(patterns));
  if (view->rowCount() != patterns) {
    state.SkipWithError("the view does not show a row a pattern");
    return;
  }
  QImage frame(view->viewport()->size(), QImage::Format_RGB32);
  int64_t widths = 0;
  int64_t n = 0;
  for (auto _ : state) {
    const int before = view->rowRect(0).width();
    step(*view, n++);
    QPainter painter(&frame);
    view->renderViewport(painter);
    painter.end();
    widths += view->rowRect(0).width() != before;
  }
  if (widths != static_cast<int64_t>(state.iterations()) || !RowsInViewLaidOut(*view))
    state.SkipWithError("the steps did not lay the rows in view out at a new width");
  state.counters["rows"] = view->rowCount();
  state.counters["rows_measured"] = view->rowsMeasured();
}

void PlanResizeStep(benchmark::State& state) {
  TimeSteps(state, [](PlanView& view, int64_t n) { view.resize(n % 2 ? 900 : 800, 700); });
}

void PlanZoomStep(benchmark::State& state) {
  TimeSteps(state, [](PlanView& view, int64_t n) {
    if (n % 2)
      view.zoomOut();
    else
      view.zoomIn();
  });
}

} // namespace

BENCHMARK(PlanResizeStep)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanZoomStep)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
