#pragma once
// Labels for the cut pieces: one sticker a piece, in the order the cutting sheets cut them, with
// the part, its length and unit, the plan's title, the pattern and rod it came from, and a QR
// code of the same text. The text is wrapped and then elided to fit its sticker; the code always
// holds all of it.
//
// Sheets of stickers are laid out in millimetres as the paper is made and painted in points
// (1/72 inch) from the paper's corner; a roll prints one label a page of the label's size.

#include <RodDisplay/plan/CutSequence.h>

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

class QPainter;

namespace RodDisplay {

struct LabelLayout {
  std::string name;
  // Millimetres.
  double paperWidth = 0;
  double paperHeight = 0;
  int columns = 1;
  int rows = 1;
  // The first sticker's corner from the paper's, each sticker's size and the gaps between them.
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  double columnGap = 0;
  double rowGap = 0;

  int perPage() const { return columns * rows; }
};

// "a4-3x8" (the default), "a4-3x7", "a4-2x7", or "roll-WxH", one label a page of W by H mm
// (10 to 300 each; "roll-62x29"). Raises Exception naming the layouts for any other name.
LabelLayout LabelLayoutNamed(std::string_view name);

// What a piece's label says, a line each: the part (or "Piece N" without a name), the length
// with its unit, the plan's title (left out when it has none), and "Pattern P, rod R of T".
QStringList LabelLines(const CutPlan& plan, const SequenceLabel& label);

class LabelSheets {
public:
  // The plan must be valid and outlive the sheets.
  LabelSheets(const CutPlan& plan, LabelLayout layout);

  int pageCount() const { return static_cast<int>(starts_.size()); }
  int64_t labelCount() const { return labels_; }
  // The paper's size in points.
  double pageWidth() const;
  double pageHeight() const;
  // Paints the page (from 0). Raises ERangeError for a page there is not.
  void paint(QPainter& painter, int page) const;

private:
  struct PageStart {
    RodPlace place;
    size_t piece = 0;
  };

  void paintLabel(QPainter& painter, const SequenceLabel& label, double x, double y) const;

  const CutPlan& plan_;
  LabelLayout layout_;
  int64_t rods_ = 0;
  int64_t labels_ = 0;
  std::vector<PageStart> starts_;
};

} // namespace RodDisplay
