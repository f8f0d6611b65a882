/*
 * Works out where pieces and cuts lie along a rod, and writes lengths as text. The geometry
 * methods walk a pattern's pieces from the trim onwards with checked 32-bit sums, and the
 * overloads taking an index look the pattern up and pass it on. cutPositions() builds on
 * pieceSpans(), and offcut() on needed(). The text functions all end in StepsChars().
 */
#include <RodDisplay/plan/CutPlan.h>

#include <RodDisplay/platform/runtime/Checked.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <algorithm>
#include <charconv>
#include <iterator>

namespace RodDisplay {

const PlanPattern& CutPlan::patternAt(size_t pattern) const {
  if (pattern >= patterns.size()) throw ERangeError();
  return patterns[pattern];
}

const StockKind& CutPlan::stockOf(const PlanPattern& p) const {
  if (p.stock >= stocks.size()) throw ERangeError();
  return stocks[p.stock];
}

int32_t CutPlan::needed(size_t pattern) const {
  return needed(patternAt(pattern));
}

// With trim 10, kerf 3 and pieces of 100 and 200 this is 10 + 100 + 3 + 200 = 313. The kerf after
// the last piece is left out, because whether it is cut depends on the rod's length.
int32_t CutPlan::needed(const PlanPattern& p) const {
  int32_t need = trim;
  for (size_t i = 0; i < p.pieces.size(); ++i) {
    if (i > 0) need = AddChecked(need, kerf);
    need = AddChecked(need, p.pieces[i].length);
  }
  return need;
}

std::vector<PlanSpan> CutPlan::pieceSpans(size_t pattern) const {
  return pieceSpans(patternAt(pattern));
}

// The same walk as needed(), so the last span ends at its result: trim 10, kerf 3 and pieces of
// 100 and 200 give 10 to 110 and 113 to 313.
std::vector<PlanSpan> CutPlan::pieceSpans(const PlanPattern& p) const {
  std::vector<PlanSpan> spans;
  spans.reserve(p.pieces.size());
  int32_t at = trim;
  for (size_t i = 0; i < p.pieces.size(); ++i) {
    if (i > 0) at = AddChecked(at, kerf);
    const int32_t end = AddChecked(at, p.pieces[i].length);
    spans.push_back({at, end});
    at = end;
  }
  return spans;
}

std::vector<int32_t> CutPlan::cutPositions(size_t pattern) const {
  return cutPositions(patternAt(pattern));
}

std::vector<int32_t> CutPlan::cutPositions(const PlanPattern& p) const {
  const int32_t length = stockOf(p).length;
  std::vector<int32_t> cuts;
  cuts.reserve(p.pieces.size() + 1);
  if (trim > 0) cuts.push_back(trim);
  for (const PlanSpan& s : pieceSpans(p)) {
    // A piece that ends at the rod's end needs no cut after it.
    if (s.to >= length) break;
    // For a last piece ending at 313 with kerf 3, a rod of 400 is cut at 316, a rod of 315 at 315.
    cuts.push_back(std::min(AddChecked(s.to, kerf), length));
  }
  return cuts;
}

int32_t CutPlan::offcut(size_t pattern) const {
  return offcut(patternAt(pattern));
}

int32_t CutPlan::offcut(const PlanPattern& p) const {
  const int32_t length = stockOf(p).length;
  const int32_t need = needed(p);
  // The pieces reach the rod's end, so no last cut is made and no kerf may be taken off.
  if (need >= length) return 0;
  // Needing 313 with kerf 3, a rod of 400 leaves 84; a rod of 315 would give -1, which becomes 0.
  return std::max(0, SubChecked(SubChecked(length, need), kerf));
}

StepsText StepsChars(int64_t steps, int decimals) {
  if (decimals < 0 || decimals > 3) throw ERangeError();
  const bool negative = steps < 0;
  // Unsigned, so that the most negative count has a magnitude too.
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(steps) : static_cast<uint64_t>(steps);
  uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i)
    scale *= 10;
  StepsText text;
  char* at = text.chars;
  if (negative) *at++ = '-';
  at = std::to_chars(at, std::end(text.chars), magnitude / scale).ptr;
  uint64_t fraction = magnitude % scale;
  if (fraction != 0) {
    int digits = decimals;
    // Each trailing zero dropped shortens the fraction: 1250 with 2 decimals has the fraction 50,
    // which becomes 5 with one digit, giving "12.5". The loop ends because the fraction is not 0.
    while (fraction % 10 == 0) {
      fraction /= 10;
      --digits;
    }
    // Written from the last digit back, so that the fraction's leading zeros stay.
    *at++ = '.';
    for (int i = digits - 1; i >= 0; --i, fraction /= 10)
      at[i] = static_cast<char>('0' + fraction % 10);
    at += digits;
  }
  text.size = static_cast<size_t>(at - text.chars);
  return text;
}

std::string FormatSteps(int64_t steps, int decimals) {
  // The view points into a temporary that lives until the end of this statement, so the string has
  // to be built from it here.
  return std::string(StepsChars(steps, decimals).view());
}

std::string CutPlan::formatLength(int32_t steps) const {
  return FormatSteps(steps, decimals);
}

std::string CutPlan::formatWithUnit(int32_t steps) const {
  return unit.empty() ? formatLength(steps) : formatLength(steps) + " " + unit;
}

} // namespace RodDisplay
