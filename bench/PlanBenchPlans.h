#pragma once
// Plans for the plan view's benchmarks: `patterns` patterns over two stock kinds, drawn from a
// hundred distinct ones in turn, so that rows 100 apart look alike whatever the plan's size.

#include <RodDisplay/plan/CutPlan.h>

#include <memory>

inline std::shared_ptr<const RodDisplay::CutPlan> BenchPlan(int patterns) {
  using namespace RodDisplay;
  auto plan = std::make_shared<CutPlan>();
  plan->title = "Benchmark plan";
  plan->kerf = 3;
  plan->trim = 5;
  plan->stocks = {{6000, "Bar 6 m", {}}, {12000, "Bar 12 m", {}}};
  const char* parts[] = {"Sill", "Head", "Jamb", "Mullion", "Transom", "Bead"};
  plan->patterns.reserve(static_cast<size_t>(patterns));
  for (int i = 0; i < patterns; ++i) {
    const int kind = i % 100;
    PlanPattern pattern{static_cast<size_t>(kind % 3 == 0), {}, 1 + kind % 4};
    const int32_t stock = plan->stocks[pattern.stock].length;
    int32_t used = plan->trim;
    for (int k = 0; k < 3 + kind % 8; ++k) {
      const int32_t length = 150 + (kind * 37 + k * 211) % 1300;
      if (used + length + plan->kerf > stock) break;
      used += length + plan->kerf;
      pattern.pieces.push_back({length, parts[(kind + k) % 6], {}});
    }
    plan->patterns.push_back(std::move(pattern));
  }
  return plan;
}
