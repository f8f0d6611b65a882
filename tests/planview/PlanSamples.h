#pragma once
// Plans for the view's tests: random ones of every shape a plan may take, and a measure of text
// that needs no font.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/planfigure/PlanLayout.h>

#include <random>
#include <string>
#include <vector>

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

// The piece mixes real orders give, a pattern each: 4 x 450 and 28 x 120 on a 6 m bar; 39 x 150;
// 200 x 25; 1,000 x 5 on a 12 m bar; two parts of 30 alternating; one piece of the whole bar;
// long names in Latin, Cyrillic, CJK and Arabic.
inline RodDisplay::CutPlan RealOrdersPlan() {
  using namespace RodDisplay;
  CutPlan plan;
  plan.title = "Real orders";
  plan.kerf = 3;
  plan.stocks = {{6000, "Bar 6 m", {}}, {12000, "Bar 12 m", {}}};
  auto run = [](std::vector<PlanPiece>& pieces, int count, int32_t length, const char* part) {
    pieces.insert(pieces.end(), size_t(count), PlanPiece{length, part, {}});
  };
  PlanPattern legs{0, {}, 8};
  run(legs.pieces, 4, 450, "Leg");
  run(legs.pieces, 28, 120, "Block");
  plan.patterns.push_back(legs);
  PlanPattern beads{0, {}, 3};
  run(beads.pieces, 39, 150, "Bead");
  plan.patterns.push_back(beads);
  PlanPattern clips{0, {}, 1};
  run(clips.pieces, 200, 25, "Clip");
  plan.patterns.push_back(clips);
  PlanPattern pins{1, {}, 2};
  run(pins.pieces, 1000, 5, "Pin");
  plan.patterns.push_back(pins);
  PlanPattern sides{0, {}, 1};
  for (int i = 0; i < 150; ++i)
    sides.pieces.push_back({30, i % 2 ? "Right" : "Left", {}});
  plan.patterns.push_back(sides);
  plan.patterns.push_back({0, {{6000, "Post", {}}}, 4});
  plan.patterns.push_back({0,
                           {{1400, "Extraordinarily long bottom rail of the window frame", {}},
                            {1400, "Нижняя перекладина оконной рамы очень длинная", {}},
                            {1400, "窗框底部横档特别长的名称", {}},
                            {1400, "قطعة إطار النافذة السفلية الطويلة جدا", {}}},
                           1});
  return plan;
}

// 10,000 pieces of 1, without kerf, and as many alternating between two parts.
inline RodDisplay::CutPlan TenThousandOnesPlan() {
  using namespace RodDisplay;
  CutPlan plan;
  plan.kerf = 0;
  plan.stocks = {{10000, "", {}}};
  plan.patterns = {{0, std::vector<PlanPiece>(10000, PlanPiece{1, "Link", {}}), 1}, {0, {}, 1}};
  for (int i = 0; i < 10000; ++i)
    plan.patterns[1].pieces.push_back({1, i % 2 ? "Odd" : "Even", {}});
  return plan;
}
