#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plan/PlanArithmetic.h>
#include <RodDisplay/plan/PlanFigures.h>

#include <map>
#include <utility>

namespace RodDisplay {

PlanSummary CutPlan::summary() const {
  using PlanArithmetic::Add;
  using PlanArithmetic::Mul;
  PlanSummary s;
  s.rodsPerStock.assign(stocks.size(), 0);
  std::map<std::pair<std::string, int32_t>, size_t> partIndex;
  for (size_t i = 0; i < patterns.size(); ++i) {
    const PlanPattern& p = patterns[i];
    const int64_t length = stockOf(p).length;
    const int64_t repeat = p.repeat;
    int64_t pieces = 0;
    for (const PlanPiece& piece : p.pieces) {
      pieces = Add(pieces, piece.length);
      auto [at, added] = partIndex.try_emplace({piece.part, piece.length}, s.parts.size());
      if (added) s.parts.push_back({piece.part, piece.length, 0});
      PartCount& part = s.parts[at->second];
      part.count = Add(part.count, repeat);
    }
    const int64_t left = offcut(i);
    s.rodsPerStock[p.stock] = Add(s.rodsPerStock[p.stock], repeat);
    s.rods = Add(s.rods, repeat);
    s.pieces = Add(s.pieces, Mul(static_cast<int64_t>(p.pieces.size()), repeat));
    s.stockLength = Add(s.stockLength, Mul(length, repeat));
    s.pieceLength = Add(s.pieceLength, Mul(pieces, repeat));
    s.offcut = Add(s.offcut, Mul(left, repeat));
    s.sawn = Add(s.sawn, Mul(length - pieces - left, repeat));
  }
  s.yieldTenths = YieldTenths(s.pieceLength, s.stockLength);
  s.yieldPercent = static_cast<double>(s.yieldTenths) / 10;
  return s;
}

} // namespace RodDisplay
