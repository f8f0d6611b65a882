#pragma once
// The order the saw works down a plan: every rod, pattern by pattern and repeat by repeat, with
// its pieces in the order they come off the rod and where to set the stop for each cut. A plan of
// a million patterns repeated many times holds far more rods than are worth keeping at once, so
// the rods are walked with a cursor that holds one pattern's cuts at a time.

#include <RodDisplay/plan/CutPlan.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace RodDisplay {

struct SequencePiece {
  // Its index in the pattern's pieces.
  size_t piece = 0;
  // The plan's own part name; valid while the plan is.
  std::string_view part;
  int32_t length = 0;
  PlanSpan span;
  // Where the saw cuts to free it, from the rod's start: the far side of its kerf. None for a
  // piece that ends at the rod's end.
  std::optional<int32_t> cut;
};

// How each rod of one pattern is cut: the same for all of its repeats.
struct PatternCuts {
  size_t pattern = 0;
  size_t stock = 0;
  // The trim's cut, first of all; none without a trim.
  std::optional<int32_t> trimCut;
  std::vector<SequencePiece> pieces;
  int32_t offcut = 0;
  // Whether the offcut reaches the plan's keep length.
  bool keepOffcut = false;
};

// The trim's cut and then each piece's, as CutPlan::cutPositions gives them. Raises ERangeError
// for a pattern the plan lacks.
PatternCuts CutsOf(const CutPlan& plan, size_t pattern);

// Whether an offcut of this length is kept: a rest at all, and at least the keep length.
bool KeepsOffcut(const CutPlan& plan, int32_t offcut);

// One rod of the sequence.
struct SequenceRod {
  // Numbered from 1 over the whole plan, of `rods`.
  int64_t number = 0;
  int64_t rods = 0;
  // Of the pattern's repeats, from 1.
  int32_t repeat = 0;
  const PatternCuts* cuts = nullptr;
};

// Where a rod stands in the sequence, to start a cursor there.
struct RodPlace {
  size_t pattern = 0;
  // Of the pattern's repeats, from 1.
  int32_t repeat = 1;
  // Of the whole plan, from 1.
  int64_t number = 1;
};

// Walks the rods in order. The plan must be valid (CutPlan::validate() empty) and outlive the
// cursor; a cursor copied keeps its place.
class RodCursor {
public:
  // At the first rod. Raises EIntOverflow where the plan's rods pass 64 bits.
  explicit RodCursor(const CutPlan& plan);
  // At the place, in a plan of `rods` rods in all, without walking the plan to count them.
  RodCursor(const CutPlan& plan, const RodPlace& at, int64_t rods);

  bool atEnd() const { return pattern_ >= plan_->patterns.size(); }
  // The rod the cursor stands on; valid until it moves.
  SequenceRod rod() const { return {number_, rods_, repeat_, &cuts_}; }
  void next();

private:
  void enterPattern(size_t pattern);

  const CutPlan* plan_;
  int64_t rods_ = 0;
  int64_t number_ = 1;
  size_t pattern_ = 0;
  int32_t repeat_ = 1;
  PatternCuts cuts_;
};

// One piece of the sequence, as a label names it.
struct SequenceLabel {
  SequenceRod rod;
  // Its index in rod.cuts->pieces.
  size_t index = 0;
  const SequencePiece& piece() const { return rod.cuts->pieces[index]; }
};

// Walks every piece cut, rod by rod in the sequence's order.
class PieceCursor {
public:
  explicit PieceCursor(const CutPlan& plan) : rods_(plan) {}
  // At the piece of that index on the rod at the place.
  PieceCursor(const CutPlan& plan, const RodPlace& at, int64_t rods, size_t index)
      : rods_(plan, at, rods), index_(index) {}

  bool atEnd() const { return rods_.atEnd(); }
  SequenceLabel label() const { return {rods_.rod(), index_}; }
  void next();

private:
  RodCursor rods_;
  size_t index_ = 0;
};

} // namespace RodDisplay
