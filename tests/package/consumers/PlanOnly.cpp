// A plan checked and summed with the plan's library alone.

#include <RodDisplay/plan/CutPlan.h>

#include <cstdio>

int main() {
  RodDisplay::CutPlan plan;
  plan.kerf = 3;
  plan.stocks = {{6000, "Bar", {}}};
  plan.patterns = {{0, {{1203, "Sill", {}}, {1450, "Jamb", 0x7FD7FF}}, 6}};
  if (!plan.validate().empty() || plan.summary().pieces != 12) {
    std::fprintf(stderr, "the plan did not check or sum\n");
    return 1;
  }
  return 0;
}
