/*
 * Assembles a scene from a plan, a style and options, and lays out single rows with the frame and
 * metrics it built. Whole-plan totals are either made here or shared by the caller. The
 * constructor builds each member from the ones before it, ending with the header.
 */
#include <RodDisplay/planfigure/PlanScene.h>

#include <RodDisplay/planfigure/PlanParts.h>
#include <RodDisplay/planfigure/PlanPixels.h>

#include <QFontMetrics>

#include <utility>

namespace RodDisplay {

namespace {

PlanMetrics MetricsOf(const QFont& font, PlanPixels* kept) {
  // The measuring function holds the bare pointer, so the kept layouts must outlive the metrics.
  // The font is captured by value.
  if (kept)
    return PlanMetrics(QFontMetrics(font).height(), [kept, font](const QString& text) {
      return kept->texts.advance(font, text);
    });
  const QFontMetrics metrics(font);
  return PlanMetrics(metrics.height(),
                     [metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

} // namespace

PlanTotals::PlanTotals(const CutPlan& plan) : summary(plan.summary()), colors(plan) {}

PlanTotals::PlanTotals(PlanSummary summary_, PartColors colors_)
    : summary(std::move(summary_)), colors(std::move(colors_)) {}

PlanTotals::PlanTotals(PlanSummary summary_, PartColors colors_, PartShortForms shortForms_,
                       std::vector<PartsListEntry> parts_)
    : summary(std::move(summary_)), colors(std::move(colors_)),
      shortForms(std::make_shared<const PartShortForms>(std::move(shortForms_))),
      parts(std::make_shared<const std::vector<PartsListEntry>>(std::move(parts_))) {}

PlanScene::PlanScene(const CutPlan& plan, const PlanStyle& style, const PlanSceneOptions& options)
    : PlanScene(plan, style, options, std::make_shared<const PlanTotals>(plan)) {}

// Members are initialised in the order the class declares them, not in the order written here. The
// metrics need the style and kept pixels, the parts need the totals, and the header needs the
// frame and parts, so moving a declaration can read a member not yet built.
PlanScene::PlanScene(const CutPlan& plan, const PlanStyle& style, const PlanSceneOptions& options,
                     std::shared_ptr<const PlanTotals> totals)
    : plan_(plan), options_(options), style_(style),
      kept_(options.keepPixels ? std::make_unique<PlanPixels>() : nullptr),
      metrics_(MetricsOf(style_.font, kept_.get())), totals_(std::move(totals)),
      parts_(!options.partsList ? nullptr
             : totals_->parts
                 ? totals_->parts
                 : std::make_shared<const std::vector<PartsListEntry>>(PartsList(plan))),
      frame_(plan, options.rowWidth, options.scale, metrics_, totals_->shortForms),
      header_(LayoutHeader(plan, totals_->summary, totals_->colors, *frame_.shortForms,
                           options.width, metrics_, parts_.get(), options.keepPixels)) {}

// Defined here because the unique pointers need the complete PlanPixels to delete it, and the
// header only declares that class.
PlanScene::~PlanScene() = default;

RowLayout PlanScene::layoutRow(const PatternGroup& group) const {
  return LayoutRow(plan_, group, frame_, metrics_, options_.cutPositions);
}

void PlanScene::layoutRowOver(RowLayout& row, const PatternGroup& group) const {
  LayoutRowOver(row, plan_, group, frame_, metrics_, options_.cutPositions);
}

} // namespace RodDisplay
