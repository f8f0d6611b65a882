#pragma once
// A cutting plan as an optimiser hands it over: stock kinds, the patterns cut from them and how
// often each is repeated, with the saw's kerf and the trim squared off each rod's start. Every
// length is an integer count of the plan's smallest step (10^-decimals of the unit), so all sums
// are exact; every sum is checked and raises EIntOverflow ("Integer overflow") past the range.
//
// Along a rod: the trim [0, trim) (its cut included), then each piece followed by a cut that
// removes the kerf, except after a piece that ends exactly at the rod's end. What the last cut
// leaves is the offcut; a rest narrower than the kerf is all sawn away and leaves none.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RodDisplay {

struct StockKind {
  int32_t length = 0;
  std::string label;
  // How many rods of this kind there are; none means as many as the plan needs.
  std::optional<int32_t> available;
};

struct PlanPiece {
  int32_t length = 0;
  std::string part;
  // 0xRRGGBB; none lets the view pick the part's colour.
  std::optional<uint32_t> rgb;
};

struct PlanPattern {
  // The index of its stock kind in CutPlan::stocks.
  size_t stock = 0;
  std::vector<PlanPiece> pieces;
  // How many rods are cut this way.
  int32_t repeat = 1;
};

// One line of what was ordered: how many pieces of a part, by its label and length.
struct OrderedPart {
  std::string part;
  int32_t length = 0;
  int32_t quantity = 1;
};

// One fault of a plan. `pattern` and `piece` are indices (from 0) of what it concerns, none for
// the plan as a whole; `stock` and `ordered` the stock kind or ordered line a plan-wide problem
// concerns; `field` names the member at fault ("length", "repeat", "kerf", ...). The message
// numbers patterns, pieces, stock kinds and ordered lines from 1 ("Pattern 3: ...").
struct PlanProblem {
  std::optional<size_t> pattern;
  std::optional<size_t> piece;
  std::string field;
  std::string message;
  std::optional<size_t> stock;
  std::optional<size_t> ordered;
};

// Where a piece lies on its rod, in steps from the rod's start.
struct PlanSpan {
  int32_t from = 0;
  int32_t to = 0;
};

// How many of a part, by its label and length, the whole plan cuts.
struct PartCount {
  std::string part;
  int32_t length = 0;
  int64_t count = 0;
};

// The whole plan's figures. Totals are 64-bit: a plan of many rods sums past 32 bits long before
// any single rod does.
struct PlanSummary {
  // Rods cut from each stock kind, by its index.
  std::vector<int64_t> rodsPerStock;
  // In the order the parts first appear.
  std::vector<PartCount> parts;
  int64_t rods = 0;
  // Every piece of every rod, the patterns' repeats counted.
  int64_t pieces = 0;
  int64_t stockLength = 0;
  int64_t pieceLength = 0;
  int64_t offcut = 0;
  // Sawn away: the trims and the kerfs of every cut.
  int64_t sawn = 0;
  // The share of the stock that becomes pieces, in tenths of a percent rounded half up
  // (YieldTenths); FormatTenths writes it.
  int64_t yieldTenths = 0;
  // The same in percent, yieldTenths / 10, which one decimal writes back exactly.
  double yieldPercent = 0;
};

class CutPlan;

// A plan's summary summed pattern by pattern, for a plan whose patterns are not all held at
// once: added in the plan's order, it gives what CutPlan::summary() gives.
class SummaryTally {
public:
  // The pattern under the plan's kerf, trim and stock kinds.
  void add(const CutPlan& plan, const PlanPattern& pattern);
  // The summary of the patterns added, for a plan of `stocks` stock kinds.
  PlanSummary summary(size_t stocks) const;

private:
  PlanSummary sum_;
  std::map<std::pair<std::string, int32_t>, size_t> partIndex_;
};

class CutPlan {
public:
  // Every problem of the plan, none raised; empty for a plan that can be shown.
  std::vector<PlanProblem> validate() const;

  // Where the saw cuts, from the rod's start, in order: the trim (if any), then after each piece
  // the far side of its kerf (the next piece's start), the last one clipped to the rod's end.
  std::vector<int32_t> cutPositions(size_t pattern) const;
  // Each piece's place on the rod.
  std::vector<PlanSpan> pieceSpans(size_t pattern) const;
  // What the pieces and the cuts between them take: trim + pieces + a kerf between each two.
  int32_t needed(size_t pattern) const;
  // What is left of the rod after the last cut.
  int32_t offcut(size_t pattern) const;
  // The same of a pattern cut under this plan's kerf, trim and stock kinds that the plan need
  // not hold (one read from a file that is not held whole).
  std::vector<int32_t> cutPositions(const PlanPattern& pattern) const;
  std::vector<PlanSpan> pieceSpans(const PlanPattern& pattern) const;
  int32_t needed(const PlanPattern& pattern) const;
  int32_t offcut(const PlanPattern& pattern) const;
  PlanSummary summary() const;

  // "1203.5": steps in the plan's unit with its decimals, trailing zeros dropped.
  std::string formatLength(int32_t steps) const;
  // "1203.5 mm".
  std::string formatWithUnit(int32_t steps) const;

  std::string title;
  std::string unit = "mm";
  // 0 to 3.
  int decimals = 0;
  int32_t kerf = 0;
  int32_t trim = 0;
  // The shortest offcut worth keeping for later work; none keeps no offcut.
  std::optional<int32_t> keepLength;
  std::vector<StockKind> stocks;
  std::vector<PlanPattern> patterns;
  // What was ordered, to set against what the patterns cut; empty when the plan does not say.
  std::vector<OrderedPart> ordered;

private:
  const PlanPattern& patternAt(size_t pattern) const;
  const StockKind& stockOf(const PlanPattern& p) const;
};

// Formats an integer count of 10^-decimals steps without trailing zeros: (12035, 1) is "1203.5",
// (12000, 1) is "1200", (-5, 2) is "-0.05". Raises ERangeError for decimals outside 0 to 3.
std::string FormatSteps(int64_t steps, int decimals);

// FormatSteps's text in place, for callers that copy it into strings of their own.
struct StepsText {
  // A sign, 19 digits and a point at most.
  char chars[24];
  size_t size = 0;
  std::string_view view() const { return {chars, size}; }
};
StepsText StepsChars(int64_t steps, int decimals);

} // namespace RodDisplay
