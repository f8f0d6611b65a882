#pragma once
// Plans for the view's tests: random ones of every shape a plan may take, and a measure of text
// that needs no font.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/planfigure/PlanLayout.h>

#include <random>

// Seven pixels a character, lines of 14.
inline RodDisplay::PlanMetrics FixedMetrics() {
  return RodDisplay::PlanMetrics(14, [](const QString& text) { return 7 * int(text.size()); });
}

// A valid plan of up to `patterns` patterns over up to three stock kinds, with kerf and trim,
// pieces from 1 to the stock's length and up to 60 a rod, small ones often in runs.
inline RodDisplay::CutPlan RandomPlan(std::mt19937& random, int patterns) {
  using namespace RodDisplay;
  auto uniform = [&](int from, int to) {
    return std::uniform_int_distribution<int>(from, to)(random);
  };
  CutPlan plan;
  plan.decimals = uniform(0, 3);
  plan.kerf = uniform(0, 1) ? uniform(0, 8) : 0;
  plan.trim = uniform(0, 2) == 0 ? uniform(1, 20) : 0;
  const int kinds = uniform(1, 3);
  for (int k = 0; k < kinds; ++k)
    plan.stocks.push_back({uniform(500, 15000), "", {}});
  const char* parts[] = {"", "A", "Sill", "Door jamb"};
  for (int p = 0; p < patterns; ++p) {
    PlanPattern pattern{static_cast<size_t>(uniform(0, kinds - 1)), {}, uniform(1, 5)};
    const int32_t stock = plan.stocks[pattern.stock].length;
    int32_t used = plan.trim;
    const int count = uniform(1, 60);
    const int style = uniform(0, 3);
    for (int i = 0; i < count; ++i) {
      const int32_t room = stock - used - (i > 0 ? plan.kerf : 0);
      if (room < 1) break;
      int32_t length = style == 0   ? uniform(1, room)
                       : style == 1 ? uniform(1, std::min(room, 40))
                                    : uniform(1, std::min(room, stock / 8 + 1));
      used += length + (i > 0 ? plan.kerf : 0);
      pattern.pieces.push_back({length, parts[uniform(0, 3)], {}});
    }
    if (!pattern.pieces.empty()) plan.patterns.push_back(pattern);
  }
  return plan;
}
