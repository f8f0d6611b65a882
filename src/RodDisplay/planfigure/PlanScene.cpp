#include <RodDisplay/planfigure/PlanScene.h>

#include <RodDisplay/planfigure/PlanPixels.h>

#include <QFontMetrics>

namespace RodDisplay {

namespace {

PlanMetrics MetricsOf(const QFont& font, PlanPixels* kept) {
  if (kept)
    return PlanMetrics(QFontMetrics(font).height(), [kept, font](const QString& text) {
      return kept->texts.advance(font, text);
    });
  const QFontMetrics metrics(font);
  return PlanMetrics(metrics.height(),
                     [metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

} // namespace

PlanScene::PlanScene(const CutPlan& plan, const PlanStyle& style, const PlanSceneOptions& options)
    : plan_(plan), options_(options), style_(style),
      kept_(options.keepPixels ? std::make_unique<PlanPixels>() : nullptr),
      metrics_(MetricsOf(style_.font, kept_.get())), colors_(plan),
      frame_(plan, options.rowWidth, options.scale, metrics_),
      header_(LayoutHeader(plan, plan.summary(), colors_, *frame_.shortForms, options.width,
                           metrics_, options.partsList)) {}

PlanScene::~PlanScene() = default;

RowLayout PlanScene::layoutRow(const PatternGroup& group) const {
  return LayoutRow(plan_, group, frame_, metrics_, options_.cutPositions);
}

void PlanScene::layoutRowOver(RowLayout& row, const PatternGroup& group) const {
  LayoutRowOver(row, plan_, group, frame_, metrics_, options_.cutPositions);
}

} // namespace RodDisplay
