// The plan view at scale: a frame scrolled at 100,000 patterns against one at 100, building the
// view of 100,000 patterns against 1,000 (per pattern), the PDF of 1,000 patterns against 100
// (per pattern), and a frame drawn anew against a bare QPainter drawing of the same rows.

#include "PlanBenchPlans.h"

#include <RodDisplay/widgets/PlanOutput.h>
#include <RodDisplay/widgets/PlanTexts.h>
#include <RodDisplay/widgets/PlanView.h>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace RodDisplay;

namespace {

const QSize ViewSize(900, 700);

// The view of the plan, shown, every pattern its own row.
std::unique_ptr<PlanView> ShownPlanView(std::shared_ptr<const CutPlan> plan) {
  auto view = std::make_unique<PlanView>();
  view->setGroupIdentical(false);
  view->resize(ViewSize);
  view->setPlan(std::move(plan));
  view->show();
  return view;
}

// The first row in view.
int FirstRowInView(const PlanView& view) {
  for (int row = 0; row < view.rowCount(); ++row)
    if (view.rowRect(row).bottom() >= 0) return row;
  return -1;
}

// Frames scrolled page by page through the same 80 rows (in the plan's middle at 100,000, from
// row 10 at 100), so that both draw rows alike with the same cache.
void PlanScrollFrame(benchmark::State& state) {
  const int patterns = static_cast<int>(state.range(0));
  auto view = ShownPlanView(BenchPlan(patterns));
  const int from = patterns > 100 ? patterns / 2 : 10;
  QImage frame(view->viewport()->size(), QImage::Format_RGB32);
  int page = 0;
  int64_t checked = 0;
  for (auto _ : state) {
    const int row = from + (page++ * 6) % 80;
    view->verticalScrollBar()->setValue(view->rowRect(row).top() +
                                        view->verticalScrollBar()->value());
    QPainter painter(&frame);
    view->renderViewport(painter);
    painter.end();
    const QRect shown = view->rowRect(row);
    checked += shown.top() <= 0 && shown.bottom() >= 0;
  }
  if (view->rowCount() != patterns || checked != static_cast<int64_t>(state.iterations()))
    state.SkipWithError("the frames did not show the rows asked for");
  state.counters["rows"] = view->rowCount();
  state.counters["frame_pixels"] = frame.width() * frame.height();
}

void PlanBuild(benchmark::State& state) {
  const int patterns = static_cast<int>(state.range(0));
  const auto plan = BenchPlan(patterns);
  PlanView view;
  view.setGroupIdentical(false);
  view.resize(ViewSize);
  int64_t built = 0;
  for (auto _ : state) {
    built += view.setPlan(plan) && view.rowCount() == patterns;
    benchmark::ClobberMemory();
  }
  if (built != static_cast<int64_t>(state.iterations()))
    state.SkipWithError("the view was not built");
  state.SetItemsProcessed(state.iterations() * patterns);
}

void PlanPdf(benchmark::State& state) {
  const int patterns = static_cast<int>(state.range(0));
  const auto plan = BenchPlan(patterns);
  const std::vector<PatternGroup> groups = GroupEach(*plan);
  QTemporaryDir folder;
  const QString path = folder.filePath("plan.pdf");
  int64_t bytes = 0;
  for (auto _ : state) {
    WritePlan(*plan, groups, path, QFont(), PlanSaveOptions{});
    bytes = QFileInfo(path).size();
  }
  // A page holds about seven rows: a file of fewer bytes than a kilobyte a row holds no plan.
  if (bytes < 1000 * patterns) state.SkipWithError("the PDF does not hold the plan");
  state.SetItemsProcessed(state.iterations() * patterns);
  state.counters["bytes_per_pattern"] = static_cast<double>(bytes) / patterns;
}

// Both frame benchmarks cycle through the same ten places of a 1,000-pattern plan, 100 rows
// apart: the 80 or so rows they show are more than the view keeps, so every frame lays out and
// draws its rows anew on both sides, and neither keeps a picture the other lacks.
constexpr int kFramePlaces = 10;
constexpr int kFrameStride = 100;

void ScrollToRow(PlanView& view, int row) {
  view.verticalScrollBar()->setValue(view.rowRect(row).top() + view.verticalScrollBar()->value());
}

void PlanFrame_Ours(benchmark::State& state) {
  auto view = ShownPlanView(BenchPlan(kFramePlaces * kFrameStride));
  QImage frame(view->viewport()->size(), QImage::Format_RGB32);
  int place = 0;
  int64_t checked = 0;
  for (auto _ : state) {
    const int row = (place++ % kFramePlaces) * kFrameStride;
    ScrollToRow(*view, row);
    QPainter painter(&frame);
    view->renderViewport(painter);
    painter.end();
    checked += FirstRowInView(*view) == row;
  }
  if (checked != static_cast<int64_t>(state.iterations()))
    state.SkipWithError("the frames did not show the rows asked for");
  state.counters["frame_pixels"] = frame.width() * frame.height();
}

// The same rows drawn straight with a QPainter: each row's heading, its rod's body as a
// rectangle per piece with a gradient, the end face as an ellipse, cut lines and the labels, the
// texts drawn from layouts kept across frames as the view does.
void PlanFrame_BareQPainter(benchmark::State& state) {
  auto view = ShownPlanView(BenchPlan(kFramePlaces * kFrameStride));
  QImage frame(view->viewport()->size(), QImage::Format_RGB32);
  // Each place's rows, at their places in the frame.
  std::vector<std::vector<std::pair<QRect, RowLayout>>> places(kFramePlaces);
  size_t rowsDrawn = 0;
  for (int place = 0; place < kFramePlaces; ++place) {
    const int first = place * kFrameStride;
    ScrollToRow(*view, first);
    for (int row = first; row < view->rowCount() && view->rowRect(row).top() < frame.height();
         ++row)
      places[static_cast<size_t>(place)].emplace_back(view->rowRect(row), *view->rowLayout(row));
    rowsDrawn += places[static_cast<size_t>(place)].size();
  }
  // Texts laid out once and kept across frames, as the view keeps its own.
  PlanTexts texts;
  int place = 0;
  for (auto _ : state) {
    QPainter painter(&frame);
    painter.fillRect(frame.rect(), Qt::white);
    for (const auto& [rect, layout] : places[static_cast<size_t>(place++ % kFramePlaces)]) {
      painter.save();
      painter.translate(rect.topLeft());
      painter.setPen(Qt::black);
      texts.draw(painter, QPoint(12, 2), layout.heading);
      const int height = layout.bodyBottom - layout.bodyTop;
      QLinearGradient shade(0, layout.bodyTop, 0, layout.bodyBottom);
      shade.setColorAt(0, Qt::white);
      shade.setColorAt(1, Qt::darkGray);
      for (size_t i = 0; i < layout.pieceFrom.size(); ++i) {
        const QRectF body(layout.pieceFrom[i], layout.bodyTop,
                          layout.pieceTo[i] - layout.pieceFrom[i], height);
        painter.fillRect(body, shade);
        painter.drawLine(body.topRight(), body.bottomRight());
      }
      painter.drawEllipse(QRectF(layout.rodX - height / 5.0, layout.bodyTop, height * 0.4, height));
      for (const PlanLabel& label : layout.labels)
        texts.draw(painter, label.box.topLeft(), label.text);
      painter.restore();
    }
  }
  state.counters["frame_pixels"] = frame.width() * frame.height();
  state.counters["rows_per_frame"] = static_cast<double>(rowsDrawn) / kFramePlaces;
  if (rowsDrawn <= 48) state.SkipWithError("the places show no more rows than the view keeps");
}

} // namespace

BENCHMARK(PlanScrollFrame)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlanBuild)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanFrame_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlanFrame_BareQPainter)->Unit(benchmark::kMicrosecond);
