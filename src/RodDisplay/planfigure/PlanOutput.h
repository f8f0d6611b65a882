#pragma once
// A plan on paper and in files: PDF pages with a title, the summary, every pattern whole on a
// page with its cut list beside it and page numbers; an SVG or PNG of the whole plan or of one
// pattern; the same pages on a printer. Painted as the view paints, in paper colours.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plan/PlanGroups.h>
#include <RodDisplay/planfigure/PlanLayout.h>
#include <RodDisplay/planfigure/PlanPainting.h>

#include <QFont>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace RodDisplay {

struct PlanSaveOptions {
  // The row, as the view shows it, to save alone, or -1 for the whole plan.
  int row = -1;
  // PDF and paper: each pattern's cut list beside it.
  bool cutList = true;
  // PNG: the picture's pixels per figure pixel.
  double pngScale = 1;
  // SVG and PNG: the picture's width in figure pixels.
  int width = 1000;
  PlanScale scale = PlanScale::Common;
  bool cutPositions = true;
};

// The plan flowed down pages of a given size in figure pixels (96 to the inch): the header on the
// first, then the rows, none broken across two, a page number at each foot.
class PlanPages {
public:
  PlanPages(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QFont& font,
            QSize page, bool cutList);
  ~PlanPages();

  int count() const { return static_cast<int>(starts_.size()); }
  // Paints the page over (0, 0) to the page's size.
  void paint(QPainter& painter, int page) const;

private:
  int rowHeight(const RowLayout& row, size_t group) const;

  const CutPlan& plan_;
  const std::vector<PatternGroup>& groups_;
  QSize page_;
  bool cutList_;
  PlanStyle style_;
  PlanMetrics metrics_;
  PartColors colors_;
  std::unique_ptr<PlanFrame> frame_;
  HeaderLayout header_;
  int footer_;
  int listWidth_;
  // The first group of each page.
  std::vector<size_t> starts_;
};

// The size in figure pixels of A4 within margins of 15 mm.
QSize A4Page();

// Writes the plan (a valid one) to `path`: PDF, SVG or PNG by the extension, through a temporary
// file beside it that replaces the file only when complete. Raises Exception ("Cannot write
// <path>: <reason>") and leaves no file when it cannot.
void WritePlan(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QString& path,
               const QFont& font, const PlanSaveOptions& options);

// Paints the plan's pages on the device (a PDF writer or a printer); false when the device
// cannot be painted on.
bool PaintPlanPages(QPagedPaintDevice& device, const CutPlan& plan,
                    const std::vector<PatternGroup>& groups, const QFont& font, bool cutList);

} // namespace RodDisplay
