#pragma once
// One plan's picture at one width: its style, the sizes of its text, its parts' colours, the
// frame of its rows, its header with the legend, and the painting of any row or the header with
// any QPainter. The view, the files and the pages all paint from a scene, so that they show the
// plan alike.

#include <RodDisplay/planfigure/PlanLayout.h>
#include <RodDisplay/planfigure/PlanPainting.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace RodDisplay {

class PlanPixels;

struct PlanSceneOptions {
  // The header's width and the rows' (less, on pages with a cut list beside each row).
  int width = 1000;
  int rowWidth = 1000;
  PlanScale scale = PlanScale::Common;
  bool cutPositions = true;
  // On pixels that stay, as a view's: texts are drawn from layouts kept from row to row and the
  // rods in one picture drawn again for each.
  bool keepPixels = false;
  // The parts list in the header, under the legend.
  bool partsList = true;
};

// What a scene takes from the whole plan, the same at any width and style: its summary and its
// parts' colours. Made once, so that the scenes made for a new width cost no pass over the plan.
struct PlanTotals {
  explicit PlanTotals(const CutPlan& plan);
  PlanTotals(PlanSummary summary, PartColors colors);
  // For a plan that does not hold its patterns: its parts' short forms and its parts list too.
  PlanTotals(PlanSummary summary, PartColors colors, PartShortForms shortForms,
             std::vector<PartsListEntry> parts);
  PlanSummary summary;
  PartColors colors;
  // None where the scene finds them in the plan's patterns.
  std::shared_ptr<const PartShortForms> shortForms;
  std::shared_ptr<const std::vector<PartsListEntry>> parts;
};

class PlanScene {
public:
  // The text is measured in the style's font. The plan must be valid and outlive the scene.
  PlanScene(const CutPlan& plan, const PlanStyle& style, const PlanSceneOptions& options);
  // The same from the plan's totals, made before.
  PlanScene(const CutPlan& plan, const PlanStyle& style, const PlanSceneOptions& options,
            std::shared_ptr<const PlanTotals> totals);
  ~PlanScene();
  PlanScene(const PlanScene&) = delete;
  PlanScene& operator=(const PlanScene&) = delete;

  const CutPlan& plan() const { return plan_; }
  const PlanStyle& style() const { return style_; }
  const PlanMetrics& metrics() const { return metrics_; }
  const PartColors& colors() const { return totals_->colors; }
  const std::shared_ptr<const PlanTotals>& totals() const { return totals_; }
  const PlanFrame& frame() const { return frame_; }
  const HeaderLayout& header() const { return header_; }
  const PlanSceneOptions& options() const { return options_; }

  RowLayout layoutRow(const PatternGroup& group) const;
  // Laid out over `row`, whose vectors' room is used again (LayoutRowOver).
  void layoutRowOver(RowLayout& row, const PatternGroup& group) const;

  // Paints the header over (0, 0) to (width, header height).
  void paintHeader(QPainter& painter) const;
  // Paints the row over (0, 0) to (row width, row.height).
  void paintRow(QPainter& painter, const PatternGroup& group, const RowLayout& row) const;

  // The drawing items of the header and of a row as a vector picture holds them
  // (MaxVectorItems): one per fill, line and character of text, and one per recorded operation
  // of the rod's picture, which is drawn to count them.
  int64_t headerItems() const;
  int64_t rowItems(const PatternGroup& group, const RowLayout& row) const;

private:
  // The header's parts list line by line: kept, or made again.
  void forEachPartsLine(const std::function<void(size_t, const QString&)>& line) const;

  const CutPlan& plan_;
  PlanSceneOptions options_;
  PlanStyle style_;
  // The texts' layouts and the rod's picture, when kept; made before the metrics that measure
  // through them.
  std::unique_ptr<PlanPixels> kept_;
  PlanMetrics metrics_;
  std::shared_ptr<const PlanTotals> totals_;
  // The parts list the header shows, when it shows one.
  std::shared_ptr<const std::vector<PartsListEntry>> parts_;
  PlanFrame frame_;
  HeaderLayout header_;
  // The rod that rowItems draws to count, when no pixels are kept.
  mutable std::unique_ptr<PlanPixels> counted_;
};

} // namespace RodDisplay
