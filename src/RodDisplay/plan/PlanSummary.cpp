/*
 * Adds up a plan one pattern at a time, so a caller can feed patterns without holding them all;
 * the yield is worked out only when the summary is taken. Sums are 64-bit and go through Add and
 * Mul, which raise EIntOverflow instead of wrapping.
 */
#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plan/PlanArithmetic.h>
#include <RodDisplay/plan/PlanFigures.h>

#include <RodDisplay/platform/runtime/Errors.h>

namespace RodDisplay {

void SummaryTally::add(const CutPlan& plan, const PlanPattern& p) {
  using PlanArithmetic::Add;
  using PlanArithmetic::Mul;
  if (p.stock >= plan.stocks.size()) throw ERangeError();
  const int64_t length = plan.stocks[p.stock].length;
  const int64_t repeat = p.repeat;
  int64_t pieces = 0;
  for (const PlanPiece& piece : p.pieces) {
    pieces = Add(pieces, piece.length);
    // The key pairs part with length, so one part cut at two lengths gets two rows, in order of
    // first appearance.
    auto [at, added] = partIndex_.try_emplace({piece.part, piece.length}, sum_.parts.size());
    if (added) sum_.parts.push_back({piece.part, piece.length, 0});
    PartCount& part = sum_.parts[at->second];
    // Counted per piece: two equal pieces in a pattern repeated 10 times add 20.
    part.count = Add(part.count, repeat);
  }
  const int64_t left = plan.offcut(p);
  if (sum_.rodsPerStock.size() <= p.stock) sum_.rodsPerStock.resize(p.stock + 1, 0);
  sum_.rodsPerStock[p.stock] = Add(sum_.rodsPerStock[p.stock], repeat);
  sum_.rods = Add(sum_.rods, repeat);
  sum_.pieces = Add(sum_.pieces, Mul(static_cast<int64_t>(p.pieces.size()), repeat));
  sum_.stockLength = Add(sum_.stockLength, Mul(length, repeat));
  sum_.pieceLength = Add(sum_.pieceLength, Mul(pieces, repeat));
  sum_.offcut = Add(sum_.offcut, Mul(left, repeat));
  sum_.sawn = Add(sum_.sawn, Mul(length - pieces - left, repeat));
}

PlanSummary SummaryTally::summary(size_t stocks) const {
  PlanSummary s = sum_;
  // Stock kinds after the last one used get a count of 0.
  s.rodsPerStock.resize(stocks, 0);
  s.yieldTenths = YieldTenths(s.pieceLength, s.stockLength);
  s.yieldPercent = static_cast<double>(s.yieldTenths) / 10;
  return s;
}

PlanSummary CutPlan::summary() const {
  SummaryTally tally;
  for (const PlanPattern& p : patterns)
    tally.add(*this, p);
  return tally.summary(stocks.size());
}

} // namespace RodDisplay
