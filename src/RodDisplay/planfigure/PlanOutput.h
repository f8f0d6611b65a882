#pragma once
// A plan on paper and in files: PDF pages with a title, the summary, every pattern whole on a
// page with its cut list beside it and page numbers; an SVG or PNG of the whole plan or of one
// pattern; the same pages on a printer. Painted from a scene in paper colours, as the view
// paints, and written through the picture files' one path (qtdraw/PictureFile): the same
// extension check, the same bounds checked before any file is made, the same trusted write.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plan/PlanGroups.h>
#include <RodDisplay/planfigure/PlanOptions.h>
#include <RodDisplay/planfigure/PlanScene.h>
#include <RodDisplay/platform/qtdraw/PictureFile.h>

#include <QFont>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace RodDisplay {

// A plan's rows in order, each a group with its first pattern, `count` of them: `visit` calls its
// argument once for each. A plan that is not held whole is read again at each visit.
struct PlanRows {
  int64_t count = 0;
  std::function<void(const std::function<void(const PatternGroup&)>&)> visit;
};

// The rows of a plan that holds its patterns; the groups must outlive them.
PlanRows RowsOf(const std::vector<PatternGroup>& groups);

// The plan flowed down pages of a given size in figure pixels (96 to the inch): the header on the
// first, then the rows, none broken across two (one taller than a page is scaled down to fit it),
// then the parts list; the plan's title at the head of every later page and a page number at
// each foot, nothing over the foot. Only the page breaks are kept: each page lays out its own
// rows when painted.
class PlanPages {
public:
  PlanPages(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QFont& font,
            QSize page, bool cutList);
  // The same of a plan that need not hold its patterns: `totals` are its totals and `rows` its
  // rows, visited once here, once for items() and once for each paint.
  PlanPages(const CutPlan& plan, std::shared_ptr<const PlanTotals> totals, PlanRows rows,
            const QFont& font, QSize page, bool cutList);

  int count() const { return static_cast<int>(starts_.size()); }
  // The drawing items of all the pages, as MaxVectorItems counts them.
  int64_t items() const;
  // Paints the page over (0, 0) to the page's size.
  void paint(QPainter& painter, int page) const;
  // Paints the pages from `first` to `last` in one visit of the rows, each scaled by `scale`
  // after `begin(page)`, which may start a new page on the device; false from it stops the
  // painting and is returned.
  bool paintPages(QPainter& painter, int first, int last, double scale,
                  const std::function<bool(int page)>& begin) const;
  // The cut list of a row: each rod's pieces and, for more than one rod, what they all give
  // together. Beside the row, under its heading, where it makes the row a few lines taller at
  // most; else across the page below it.
  struct CutListBlock {
    std::vector<QString> lines;
    bool below = false;
  };
  CutListBlock cutList(const PatternGroup& group, const RowLayout& row) const;

private:
  // A block is a row (below the rows' count) or a line of the parts list (from there).
  int rowHeight(const PatternGroup& group, const RowLayout& row) const;
  int partsLineHeight(size_t line) const;
  int pageTop(int page) const;
  int body() const { return page_.height() - footer_; }
  void paintPageStart(QPainter& painter, int page) const;
  void paintPageEnd(QPainter& painter, int page) const;

  PlanRows rows_;
  QSize page_;
  bool cutList_;
  int listWidth_;
  PlanScene scene_;
  int footer_;
  // The parts list, a heading and a line a part and length wrapped to the page.
  QStringList parts_;
  // The first block of each page.
  std::vector<size_t> starts_;
};

// Told the rows (or pages) painted of all as a plan is written; false stops the writing.
using PlanProgress = std::function<bool(int64_t done, int64_t total)>;

// The whole plan (or the options' row) as one figure of the options' width, its size and, for a
// vector picture, its drawing items counted from the rows' layouts before anything is painted:
// what WritePlan writes as SVG or PNG. Raises Exception for a row the groups lack or a figure
// taller than 32 bits; painted, it tells `progress` the rows painted, and raises
// "<what>: cancelled" when that returns false.
TFigure PlanPicture(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QFont& font,
                    const PlanSaveOptions& options, bool vector, const PlanProgress& progress = {},
                    const std::string& what = {});
// The whole plan's figure (the options' row is not looked at) of a plan that need not hold its
// patterns: `totals` are its totals and `rows` its rows, visited once here and once to paint.
TFigure PlanPicture(const CutPlan& plan, std::shared_ptr<const PlanTotals> totals, PlanRows rows,
                    const QFont& font, const PlanSaveOptions& options, bool vector,
                    const PlanProgress& progress = {}, const std::string& what = {});

// The size in figure pixels of A4 within margins of 15 mm.
QSize A4Page();

// Writes the plan (a valid one) to `path`: PDF, SVG or PNG by the extension, through a temporary
// file beside it that replaces the file only when complete. Raises Exception ("Cannot write
// <path>: <reason>"), before any file is made when a bound of the output is passed, and leaves no
// file when it cannot.
void WritePlan(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QString& path,
               const QFont& font, const PlanSaveOptions& options);
// The same with progress; when it returns false, raises "Cannot write <path>: cancelled" and
// leaves no file.
void WritePlan(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QString& path,
               const QFont& font, const PlanSaveOptions& options, const PlanProgress& progress);

// WritePlan's whole plan of a plan that need not hold its patterns, from its totals and rows
// (PlanPicture, PlanPages): the row of the options is not looked at.
void WritePlan(const CutPlan& plan, const std::shared_ptr<const PlanTotals>& totals,
               const PlanRows& rows, const QString& path, const QFont& font,
               const PlanSaveOptions& options);

// Paints the plan's pages on the device (a PDF writer or a printer). Raises Exception
// "<what>: <cause>" when the pages would pass MaxVectorItems, before anything is painted; false
// when the device cannot be painted on. `progress`, when given, is told the pages painted
// before each page and at the end; false from it raises "<what>: cancelled".
bool PaintPlanPages(QPagedPaintDevice& device, const CutPlan& plan,
                    const std::vector<PatternGroup>& groups, const QFont& font, bool cutList,
                    const std::string& what, const PlanProgress& progress = {});

} // namespace RodDisplay
