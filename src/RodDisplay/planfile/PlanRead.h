#pragma once
// What a reader of a plan file gives: the plan, where its values stand in the text (so that the
// model's own problems can name a line and column too), the problems found while reading, and
// which values did not read, so that the model's checks of their stand-ins are left out.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace RodDisplay {

// How much a plan file may hold; beyond, reading stops with a message that says so.
inline constexpr int64_t MaxFileBytes = int64_t{256} << 20;
inline constexpr size_t MaxPatterns = 1'000'000;
inline constexpr size_t MaxPiecesPerPattern = 10'000;

// A byte offset in a text of at most MaxFileBytes: 32 bits keep a million patterns' places
// small beside the plan itself.
using Place = uint32_t;
inline constexpr Place Nowhere = std::numeric_limits<Place>::max();
static_assert(MaxFileBytes < int64_t{Nowhere});

// The place, or `otherwise` where the text leaves the value out.
inline size_t PlaceOr(size_t place, size_t otherwise) {
  return place == Nowhere ? otherwise : place;
}
// The place of a list's element, or `otherwise` past the list or where the text leaves it out.
template <class P> size_t PlaceAt(const std::vector<P>& places, size_t index, size_t otherwise) {
  return index < places.size() ? PlaceOr(places[index], otherwise) : otherwise;
}

// Raises Exception("cancelled") once the options' `stopped` says so, asked at every 4096th
// pattern (and at 0), where its cost is lost in the reading.
inline void StopIfAsked(const PlanReadOptions& options, size_t patterns) {
  if (options.stopped && patterns % 4096 == 0 && options.stopped()) throw Exception("cancelled");
}

// One problem at a byte offset of the text.
struct TextProblem {
  size_t offset = 0;
  std::string message;
};

// Byte offsets of the plan's values in the text; Nowhere for a value the text leaves out.
struct PlanPlaces {
  Place decimals = Nowhere;
  Place kerf = Nowhere;
  Place trim = Nowhere;
  Place keepLength = Nowhere;
  Place stockList = 0;
  Place patternList = 0;
  // Each stock kind: where it begins, its length, its count available.
  std::vector<Place> stock;
  std::vector<Place> stockLength;
  std::vector<Place> stockAvailable;
  // Each pattern: where it begins, its stock, its repeat; its pieces are pieceLength[
  // firstPiece[i] ... firstPiece[i + 1]).
  std::vector<Place> pattern;
  std::vector<Place> patternStock;
  std::vector<Place> patternRepeat;
  std::vector<Place> firstPiece;
  std::vector<Place> pieceLength;
  // Forgets the patterns' places, as a reader that hands its patterns on keeps none of them.
  void forgetPatterns() {
    for (std::vector<Place>* list :
         {&pattern, &patternStock, &patternRepeat, &firstPiece, &pieceLength})
      list->clear();
  }
  // Each ordered line: where it begins, its length, its quantity.
  std::vector<Place> ordered;
  std::vector<Place> orderedLength;
  std::vector<Place> orderedQuantity;
};

// The values a reader could not take from the text (missing, of the wrong type, or not read),
// named as CutPlan::validate names the member at fault. The model holds a stand-in for each
// that its checks treat as unknown: a length or kerf of -1 (counted as 0 where the fit is
// measured, so a pattern still too full is too full whatever the value), a repeat of 0 (the rods
// counted are then "at least"), a stock index past the list.
class UnreadValues {
public:
  void Plan(std::string field) { values_.emplace(Nowhere, Nowhere, Nowhere, std::move(field)); }
  void Stock(size_t stock, std::string field) {
    values_.emplace(stock, Nowhere, Nowhere, std::move(field));
  }
  void Pattern(size_t pattern, std::string field) {
    values_.emplace(Nowhere, pattern, Nowhere, std::move(field));
  }
  void Piece(size_t pattern, size_t piece) { values_.emplace(Nowhere, pattern, piece, "length"); }
  void Ordered(size_t line, std::string field) {
    values_.emplace(Nowhere, Nowhere, line, "ordered." + field);
  }
  // Whether the problem is the model's check of a value that did not read.
  bool Concerns(const PlanProblem& problem) const;

private:
  // (stock, pattern, piece or ordered line, field); Nowhere for none.
  std::set<std::tuple<size_t, size_t, size_t, std::string>> values_;
};

struct PlanRead {
  CutPlan plan;
  PlanPlaces places;
  std::vector<TextProblem> problems;
  UnreadValues unread;
  // Whether the plan could be read far enough for its own checks: false after a broken
  // document, a limit passed, or decimals that leave every length unread.
  bool checkable = true;
  // False when the patterns were handed on (PlanReadOptions) before what they are read in or
  // checked by was known: the text must then be read whole to know whether it is sound.
  bool complete = true;
};

// Where each of the plan's own problems (CutPlan::validate) lies in the text it was read from,
// leaving out those that only restate a value that did not read.
// The problems as "NAME:LINE:COLUMN: message" lines, in the order of the text (problems at one
// place keep theirs), the name and messages with their control characters escaped. Built by
// concatenation: a name or a message may hold "%1" of its own.
QStringList PlacedMessages(const QString& name, std::string_view text,
                           std::vector<TextProblem> problems);

std::vector<TextProblem> PlaceProblems(const std::vector<PlanProblem>& problems,
                                       const PlanPlaces& places, const UnreadValues& unread);

} // namespace RodDisplay
