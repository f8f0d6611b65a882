// The plan view at scale: a frame scrolled at 100,000 patterns against one at 100, building the
// view of 100,000 patterns against 1,000 (per pattern), the PDF of 1,000 patterns against 100
// (per pattern), and a frame drawn anew against a bare QPainter drawing of the same rows.

#include "PlanBenchPlans.h"

#include <RodDisplay/planfigure/PlanOutput.h>
#include <RodDisplay/planfigure/PlanTexts.h>
#include <RodDisplay/widgets/PlanView.h>

#include <QFileInfo>
#include <QFontMetrics>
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

// The first row in view, found by halving: the check runs inside the timed frames.
int FirstRowInView(const PlanView& view) {
  int low = 0, high = view.rowCount();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (view.rowRect(middle).bottom() >= 0)
      high = middle;
    else
      low = middle + 1;
  }
  return low < view.rowCount() ? low : -1;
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
// apart: the sixty or so rows they show (checked before timing) are more than the view keeps,
// so every frame lays out and draws its rows anew on both sides, and neither keeps a picture the
// other lacks.
constexpr int kFramePlaces = 10;
constexpr int kFrameStride = 100;

void ScrollToRow(PlanView& view, int row) {
  view.verticalScrollBar()->setValue(view.rowRect(row).top() + view.verticalScrollBar()->value());
}

// What a row shows, laid out before the frames as the view lays out its rows: the badge's box
// besides the view's own layout.
struct FrameRow {
  QRect rect;
  RowLayout layout;
  QRect badge;
};

// The ten places' view and its rows, taken from it for the bare drawings, with the fonts and
// measures it draws them with; both sides of the frame benchmarks time the same scene.
struct FrameScene {
  FrameScene() : view(ShownPlanView(BenchPlan(kFramePlaces * kFrameStride))), font(view->font()) {
    frame = QImage(view->viewport()->size(), QImage::Format_RGB32);
    bold = font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    line = QFontMetrics(font).height();
    places.resize(kFramePlaces);
    for (int place = 0; place < kFramePlaces; ++place) {
      const int first = place * kFrameStride;
      ScrollToRow(*view, first);
      for (int row = first; row < view->rowCount() && view->rowRect(row).top() < frame.height();
           ++row) {
        const RowLayout& layout = *view->rowLayout(row);
        const QRect badge(margin + boldMetrics.horizontalAdvance(layout.heading) + line / 2, 1,
                          boldMetrics.horizontalAdvance(layout.badge) + line, line + 2);
        places[static_cast<size_t>(place)].push_back({view->rowRect(row), layout, badge});
        cutLines += layout.cutLines.size();
      }
      rowsDrawn += places[static_cast<size_t>(place)].size();
    }
  }

  // Whether the frames will show what they claim, said before they are timed.
  bool sound(benchmark::State& state) const {
    if (rowsDrawn <= 48) {
      state.SkipWithError("the places show no more rows than the view keeps");
      return false;
    }
    if (cutLines == 0) {
      state.SkipWithError("the rows show no saw's positions to draw");
      return false;
    }
    return true;
  }

  void report(benchmark::State& state) const {
    state.counters["frame_pixels"] = frame.width() * frame.height();
    state.counters["rows_per_frame"] = static_cast<double>(rowsDrawn) / kFramePlaces;
    state.counters["cut_lines_per_frame"] = static_cast<double>(cutLines) / kFramePlaces;
  }

  std::unique_ptr<PlanView> view;
  QImage frame;
  QFont font, bold;
  int line = 0;
  const int margin = 12;
  std::vector<std::vector<FrameRow>> places;
  size_t rowsDrawn = 0, cutLines = 0;
};

// The view's own frames of the scene's places in turn, after the same checks as the bare
// drawings'; each frame is checked to show the row asked for.
void PlanFrame_Ours(benchmark::State& state) {
  FrameScene scene;
  if (!scene.sound(state)) return;
  PlanView& view = *scene.view;
  QImage frame = scene.frame;
  int place = 0;
  int64_t checked = 0;
  for (auto _ : state) {
    const int row = (place++ % kFramePlaces) * kFrameStride;
    ScrollToRow(view, row);
    QPainter painter(&frame);
    view.renderViewport(painter);
    painter.end();
    checked += FirstRowInView(view) == row;
  }
  if (checked != static_cast<int64_t>(state.iterations()))
    state.SkipWithError("the frames did not show the rows asked for");
  scene.report(state);
}

// The rod's body as a rectangle per piece with a gradient and a line at each cut, and the end
// face as an ellipse.
void DrawBareRod(QPainter& painter, const RowLayout& layout) {
  const int height = layout.bodyBottom - layout.bodyTop;
  QLinearGradient shade(0, layout.bodyTop, 0, layout.bodyBottom);
  shade.setColorAt(0, Qt::white);
  shade.setColorAt(1, Qt::darkGray);
  for (size_t i = 0; i < layout.pieceFrom.size(); ++i) {
    const QRectF body(layout.pieceFrom[i], layout.bodyTop, layout.pieceTo[i] - layout.pieceFrom[i],
                      height);
    painter.fillRect(body, shade);
    painter.drawLine(body.topRight(), body.bottomRight());
  }
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QRectF(layout.rodX - height / 5.0, layout.bodyTop, height * 0.4, height));
}

// Frames of the scene's places in turn, each cleared and its rows drawn by `drawRow` with the
// painter at the row's top left; the texts drawn from layouts kept across frames, as the view
// keeps its own.
template <typename DrawRow> void TimeBareFrames(benchmark::State& state, DrawRow drawRow) {
  const FrameScene scene;
  if (!scene.sound(state)) return;
  QImage frame = scene.frame;
  PlanTexts texts;
  int place = 0;
  for (auto _ : state) {
    QPainter painter(&frame);
    painter.fillRect(frame.rect(), Qt::white);
    for (const FrameRow& row : scene.places[static_cast<size_t>(place++ % kFramePlaces)]) {
      painter.save();
      painter.translate(row.rect.topLeft());
      drawRow(painter, scene, row, texts);
      painter.restore();
    }
  }
  scene.report(state);
}

// The same rows drawn straight with a QPainter, each thing the view shows in the plainest way the
// painter offers: the heading and the "x N" badge on its rounded box, the rod, the trim and the
// offcut filled with the painter's diagonal pattern, a mark at each kerf, the labels with their
// leaders and dots, and the lines of the saw's positions.
void PlanFrame_BareQPainter(benchmark::State& state) {
  const QBrush hatch(Qt::black, Qt::BDiagPattern);
  TimeBareFrames(state, [&](QPainter& painter, const FrameScene& scene, const FrameRow& row,
                            PlanTexts& texts) {
    const RowLayout& layout = row.layout;
    painter.setFont(scene.bold);
    painter.setPen(Qt::black);
    texts.draw(painter, QPoint(scene.margin, 2), layout.heading);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::darkBlue);
    painter.drawRoundedRect(row.badge, row.badge.height() / 2.0, row.badge.height() / 2.0);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::white);
    texts.draw(painter, row.badge.topLeft() + QPoint(scene.line / 2, 1), layout.badge);

    painter.setPen(Qt::black);
    DrawBareRod(painter, layout);
    const int height = layout.bodyBottom - layout.bodyTop;
    painter.fillRect(QRectF(layout.rodX, layout.bodyTop, layout.trimTo - layout.rodX, height),
                     hatch);
    painter.fillRect(
        QRectF(layout.offcutFrom, layout.bodyTop, layout.offcutTo - layout.offcutFrom, height),
        hatch);
    for (size_t i = 0; i < layout.cutX.size(); ++i)
      painter.fillRect(QRectF(layout.kerfFrom[i], layout.bodyBottom + 2, 2, 4), Qt::black);

    painter.setFont(scene.font);
    for (const PlanLabel& label : layout.labels) {
      if (label.leader) {
        const double x = std::floor(label.anchor) + 0.5;
        painter.drawLine(QPointF(x, label.box.bottom() + 1.5), QPointF(x, layout.bodyTop - 1.5));
        painter.fillRect(QRectF(x - 1.5, layout.bodyTop - 3, 3, 3), Qt::black);
      }
      texts.draw(painter, label.box.topLeft(), label.text);
    }
    int y = layout.cutTop;
    for (const QString& text : layout.cutLines) {
      texts.draw(painter, QPoint(scene.margin, y), text);
      y += scene.line;
    }
  });
}

// Less than a row shows, for comparison: the heading, the rod and the labels' texts only.
void PlanFrame_BareRodsAndLabels(benchmark::State& state) {
  TimeBareFrames(
      state, [](QPainter& painter, const FrameScene& scene, const FrameRow& row, PlanTexts& texts) {
        painter.setPen(Qt::black);
        texts.draw(painter, QPoint(scene.margin, 2), row.layout.heading);
        DrawBareRod(painter, row.layout);
        for (const PlanLabel& label : row.layout.labels)
          texts.draw(painter, label.box.topLeft(), label.text);
      });
}

} // namespace

BENCHMARK(PlanScrollFrame)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlanBuild)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanPdf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanFrame_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlanFrame_BareQPainter)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlanFrame_BareRodsAndLabels)->Unit(benchmark::kMicrosecond);
