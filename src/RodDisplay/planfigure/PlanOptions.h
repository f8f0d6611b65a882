#pragma once
// The choices a plan's picture is made with: the scale of its rods, and how a plan is saved.

#include <QString>

namespace RodDisplay {

// Common: one scale for the plan, the longest stock spanning the width. FitEach: every rod spans
// the width.
enum class PlanScale { Common, FitEach };

// What is put on paper: the plan's own pages or pictures, the cutting sheets the saw works from,
// or a label for every piece cut. Sheets and labels are PDF only.
enum class PlanPaper { Plan, Sheets, Labels };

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
  PlanPaper paper = PlanPaper::Plan;
  // Labels: "a4-3x8", "a4-3x7", "a4-2x7" or "roll-WxH" (W by H mm), as LabelLayoutNamed reads it.
  QString labelLayout = QStringLiteral("a4-3x8");
};

} // namespace RodDisplay
