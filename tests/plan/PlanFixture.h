#pragma once
// A small plan of two stock kinds and three patterns, with kerf, that the plan tests vary.

#include <RodDisplay/plan/CutPlan.h>

inline RodDisplay::CutPlan SmallPlan() {
  RodDisplay::CutPlan plan;
  plan.title = "Frames";
  plan.kerf = 30;
  plan.stocks = {{6000, "Bar", {}}, {12000, "", {}}};
  plan.patterns = {
      {0, {{1200, "A", {}}, {1200, "A", {}}, {950, "B", 0x3366CC}}, 3},
      {1, {{5000, "C", {}}, {5000, "C", {}}}, 1},
      {0, {{2000, "A", {}}}, 2},
  };
  return plan;
}
