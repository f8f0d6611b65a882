#pragma once
// What a reader of a plan file gives: the plan, where its values stand in the text (so that the
// model's own problems can name a line and column too), and the problems found while reading.

#include <RodDisplay/plan/CutPlan.h>

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

namespace RodDisplay {

// How much a plan file may hold; beyond, reading stops with a message that says so.
inline constexpr int64_t MaxFileBytes = int64_t{256} << 20;
inline constexpr size_t MaxPatterns = 1'000'000;
inline constexpr size_t MaxPiecesPerPattern = 10'000;

inline constexpr size_t Nowhere = std::numeric_limits<size_t>::max();

// One problem at a byte offset of the text.
struct TextProblem {
  size_t offset = 0;
  std::string message;
};

// Byte offsets of the plan's values in the text; Nowhere for a value the text leaves out.
struct PlanPlaces {
  size_t decimals = Nowhere;
  size_t kerf = Nowhere;
  size_t trim = Nowhere;
  size_t patternList = 0;
  // Each stock kind: where it begins, its length, its count available.
  std::vector<size_t> stock;
  std::vector<size_t> stockLength;
  std::vector<size_t> stockAvailable;
  // Each pattern: where it begins, its stock, its repeat; its pieces are pieceLength[
  // firstPiece[i] ... firstPiece[i + 1]).
  std::vector<size_t> pattern;
  std::vector<size_t> patternStock;
  std::vector<size_t> patternRepeat;
  std::vector<size_t> firstPiece;
  std::vector<size_t> pieceLength;
};

struct PlanRead {
  CutPlan plan;
  PlanPlaces places;
  // Empty when the text was read whole; the plan is then ready for validate().
  std::vector<TextProblem> problems;
};

// Where each of the plan's own problems (CutPlan::validate) lies in the text it was read from.
std::vector<TextProblem> PlaceProblems(const std::vector<PlanProblem>& problems,
                                       const PlanPlaces& places);

} // namespace RodDisplay
