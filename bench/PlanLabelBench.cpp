// A row's labels at scale: one pattern of 10,000 pieces laid out and painted against one of 1,000
// (per piece). The pieces alternate between two parts, so that no run joins them: every label is
// placed or keyed on its own, the most work a row's labels can take.

#include <RodDisplay/plan/PlanGroups.h>
#include <RodDisplay/planfigure/PlanScene.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace RodDisplay;

namespace {

CutPlan AlternatingPlan(int pieces) {
  CutPlan plan;
  plan.kerf = 1;
  plan.stocks = {{pieces * 4, "", {}}};
  plan.patterns = {{0, {}, 1}};
  for (int i = 0; i < pieces; ++i)
    plan.patterns[0].pieces.push_back({3, i % 2 ? "Odd" : "Even", {}});
  return plan;
}

void PlanRowLabels(benchmark::State& state) {
  const int pieces = static_cast<int>(state.range(0));
  const CutPlan plan = AlternatingPlan(pieces);
  const PatternGroup group = GroupEach(plan)[0];
  PlanSceneOptions options;
  const PlanScene scene(plan, PlanStyle::Paper(QFont()), options);
  // What is timed must be what is named: a row of every piece, with keys naming those without a
  // label of their own.
  const RowLayout check = scene.layoutRow(group);
  if (check.pieceFrom.size() != static_cast<size_t>(pieces) || check.keys.empty() ||
      check.tiers > MaxLabelTiers) {
    state.SkipWithError("the row does not hold every piece with its keys");
    return;
  }
  QImage image(options.rowWidth, check.height, QImage::Format_RGB32);
  for (auto _ : state) {
    const RowLayout row = scene.layoutRow(group);
    QPainter painter(&image);
    scene.paintRow(painter, group, row);
    benchmark::DoNotOptimize(image.bits());
  }
  state.SetItemsProcessed(state.iterations() * pieces);
  state.counters["height"] = check.height;
}

} // namespace

BENCHMARK(PlanRowLabels)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
