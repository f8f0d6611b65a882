#pragma once
// The choices a plan's picture is made with: the scale of its rods, and how a plan is saved.

namespace RodDisplay {

// Common: one scale for the plan, the longest stock spanning the width. FitEach: every rod spans
// the width.
enum class PlanScale { Common, FitEach };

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

} // namespace RodDisplay
