#include <RodDisplay/plan/PlanTotals.h>

#include <RodDisplay/plan/PlanArithmetic.h>

#include <map>
#include <utility>

namespace RodDisplay {

PlanSummary Summarise(const CutPlan& plan, bool withParts) {
  using PlanArithmetic::Add;
  using PlanArithmetic::Mul;
  PlanSummary s;
  s.rodsPerStock.assign(plan.stocks.size(), 0);
  std::map<std::pair<std::string, int32_t>, size_t> partIndex;
  for (size_t i = 0; i < plan.patterns.size(); ++i) {
    const PlanPattern& p = plan.patterns[i];
    if (p.stock >= plan.stocks.size()) throw ERangeError();
    const int64_t length = plan.stocks[p.stock].length;
    const int64_t repeat = p.repeat;
    int64_t pieces = 0;
    for (const PlanPiece& piece : p.pieces) {
      pieces = Add(pieces, piece.length);
      if (!withParts) continue;
      auto [at, added] = partIndex.try_emplace({piece.part, piece.length}, s.parts.size());
      if (added) s.parts.push_back({piece.part, piece.length, 0});
      PartCount& part = s.parts[at->second];
      part.count = Add(part.count, repeat);
    }
    const int64_t left = plan.offcut(i);
    s.rodsPerStock[p.stock] = Add(s.rodsPerStock[p.stock], repeat);
    s.rods = Add(s.rods, repeat);
    s.pieces = Add(s.pieces, Mul(static_cast<int64_t>(p.pieces.size()), repeat));
    s.stockLength = Add(s.stockLength, Mul(length, repeat));
    s.pieceLength = Add(s.pieceLength, Mul(pieces, repeat));
    s.offcut = Add(s.offcut, Mul(left, repeat));
    s.sawn = Add(s.sawn, Mul(length - pieces - left, repeat));
  }
  if (s.stockLength > 0)
    s.yieldPercent =
        100.0 * static_cast<double>(s.pieceLength) / static_cast<double>(s.stockLength);
  return s;
}

PlanSummary CutPlan::summary() const {
  return Summarise(*this, true);
}

} // namespace RodDisplay
