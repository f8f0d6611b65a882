/*
 * Turns a plan into the saw's working order, one rod or one piece at a time. CutsOf() joins a
 * pattern's cut positions with its pieces; RodCursor keeps that result while it counts through the
 * pattern's repeats and renews it on entering the next pattern. PieceCursor steps through the
 * pieces of the current rod and then moves its RodCursor on.
 */
#include <RodDisplay/plan/CutSequence.h>

#include <RodDisplay/plan/PlanArithmetic.h>

namespace RodDisplay {

bool KeepsOffcut(const CutPlan& plan, int32_t offcut) {
  return offcut > 0 && plan.keepLength && offcut >= *plan.keepLength;
}

PatternCuts CutsOf(const CutPlan& plan, size_t pattern) {
  // Also checks the index, raising ERangeError before the plain indexing below.
  const std::vector<int32_t> positions = plan.cutPositions(pattern);
  const std::vector<PlanSpan> spans = plan.pieceSpans(pattern);
  const PlanPattern& p = plan.patterns[pattern];
  PatternCuts cuts;
  cuts.pattern = pattern;
  cuts.stock = p.stock;
  size_t next = 0;
  // The trim's position comes first when there is one, so it must be taken before the pieces' cuts
  // are paired off.
  if (plan.trim > 0) cuts.trimCut = positions[next++];
  cuts.pieces.reserve(spans.size());
  for (size_t i = 0; i < spans.size(); ++i) {
    SequencePiece piece{i, p.pieces[i].part, p.pieces[i].length, spans[i], {}};
    // The positions stop at the piece that ends at the rod's end, which needs no cut.
    if (next < positions.size()) piece.cut = positions[next++];
    cuts.pieces.push_back(piece);
  }
  cuts.offcut = plan.offcut(pattern);
  cuts.keepOffcut = KeepsOffcut(plan, cuts.offcut);
  return cuts;
}

namespace {

// The rods the whole plan cuts, without the summary's table of parts.
int64_t RodCount(const CutPlan& plan) {
  int64_t rods = 0;
  for (const PlanPattern& p : plan.patterns)
    rods = PlanArithmetic::Add(rods, int64_t{p.repeat});
  return rods;
}

} // namespace

RodCursor::RodCursor(const CutPlan& plan) : plan_(&plan), rods_(RodCount(plan)) {
  enterPattern(0);
}

RodCursor::RodCursor(const CutPlan& plan, const RodPlace& at, int64_t rods)
    : plan_(&plan), rods_(rods), number_(at.number) {
  enterPattern(at.pattern);
  // Set after enterPattern(), which puts the repeat back to 1.
  repeat_ = at.repeat;
}

void RodCursor::enterPattern(size_t pattern) {
  // Must be set before atEnd() is asked, as that reads it. Past the last pattern the cuts are left
  // as they were.
  pattern_ = pattern;
  repeat_ = 1;
  if (!atEnd()) cuts_ = CutsOf(*plan_, pattern);
}

void RodCursor::next() {
  if (atEnd()) return;
  ++number_;
  // Repeats of 2 and 1 give rods 1 and 2 from the first pattern, sharing its cuts, and rod 3 from
  // the second.
  if (repeat_ < plan_->patterns[pattern_].repeat)
    ++repeat_;
  else
    enterPattern(pattern_ + 1);
}

void PieceCursor::next() {
  if (atEnd()) return;
  if (++index_ < rods_.rod().cuts->pieces.size()) return;
  index_ = 0;
  rods_.next();
}

} // namespace RodDisplay
