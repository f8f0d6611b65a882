#pragma once
// The sheets the saw works from: every rod of the plan in the order it is cut, one block each,
// with the stock, its pieces in cutting order, where to set the stop for each cut with a box to
// tick, and the offcut with whether to keep it. A block is never split across pages unless it is
// taller than a whole page, when it runs on over the next ones under its heading, marked
// continued. A header on every page names the plan, the day printed and the page of how many.
//
// Pages are laid out in points (1/72 inch); the painter maps points to its device. The pages are
// found once from the plan's patterns (a pattern's repeats take whole runs of pages at a time),
// and each page is painted by a cursor started at its first rod, so that a plan of any size costs
// a few bytes a page.

#include <RodDisplay/plan/CutSequence.h>

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace RodDisplay {

class CuttingSheets {
public:
  // `area` is each page's printable area in points; `printed` the day the header shows. The plan
  // must be valid and outlive the sheets.
  CuttingSheets(const CutPlan& plan, const QRectF& area, const QString& printed);

  int pageCount() const { return static_cast<int>(starts_.size()); }
  // Paints the page (from 0) within the area. Raises ERangeError for a page there is not.
  void paint(QPainter& painter, int page) const;

private:
  // The first rod of a page and the first of that rod's lines on it: 0 but where a block
  // taller than a page runs on.
  struct PageStart {
    RodPlace place;
    size_t line = 0;
  };

  double blockHeight(size_t lines) const;
  // Lines (the trim, each piece, the offcut) of each rod of the pattern.
  size_t linesOf(size_t pattern) const;
  void paintHeader(QPainter& painter, int page) const;
  double paintBlock(QPainter& painter, const SequenceRod& rod, double top, size_t firstLine,
                    size_t lines) const;

  const CutPlan& plan_;
  QRectF area_;
  QString printed_;
  int64_t rods_ = 0;
  QFont font_;
  QFont bold_;
  QFont title_;
  std::vector<PageStart> starts_;
};

} // namespace RodDisplay
