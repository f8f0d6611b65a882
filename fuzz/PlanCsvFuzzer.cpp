// The CSV plan reader on arbitrary bytes. The only outcomes allowed are a plan, or messages
// "plan.csv:LINE:COLUMN: text" each at a line and column the text has; a plan read, written as
// JSON and read by the JSON reader, is the same plan, so the two readers agree. The text read in
// chunks cut every few bytes (a count taken from its first byte) reads as the text read whole:
// the same problems at the same places, the same plan and the same places of its values.
// Anything else aborts.

#include "PlanFuzzSupport.h"

#include <RodDisplay/planfile/CsvPlanReader.h>

#include <tuple>

namespace {

bool SamePlan(const RodDisplay::CutPlan& a, const RodDisplay::CutPlan& b) {
  const auto stock = [](const RodDisplay::StockKind& s) {
    return std::tie(s.length, s.label, s.available);
  };
  const auto piece = [](const RodDisplay::PlanPiece& p) {
    return std::tie(p.length, p.part, p.rgb);
  };
  const auto ordered = [](const RodDisplay::OrderedPart& o) {
    return std::tie(o.part, o.length, o.quantity);
  };
  if (std::tie(a.title, a.unit, a.decimals, a.kerf, a.trim, a.keepLength) !=
          std::tie(b.title, b.unit, b.decimals, b.kerf, b.trim, b.keepLength) ||
      a.stocks.size() != b.stocks.size() || a.patterns.size() != b.patterns.size() ||
      a.ordered.size() != b.ordered.size())
    return false;
  for (size_t s = 0; s < a.stocks.size(); ++s)
    if (stock(a.stocks[s]) != stock(b.stocks[s])) return false;
  for (size_t o = 0; o < a.ordered.size(); ++o)
    if (ordered(a.ordered[o]) != ordered(b.ordered[o])) return false;
  for (size_t i = 0; i < a.patterns.size(); ++i) {
    const RodDisplay::PlanPattern& p = a.patterns[i];
    const RodDisplay::PlanPattern& q = b.patterns[i];
    if (p.stock != q.stock || p.repeat != q.repeat || p.pieces.size() != q.pieces.size())
      return false;
    for (size_t k = 0; k < p.pieces.size(); ++k)
      if (piece(p.pieces[k]) != piece(q.pieces[k])) return false;
  }
  return true;
}

bool SamePlaces(const RodDisplay::PlanPlaces& a, const RodDisplay::PlanPlaces& b) {
  return std::tie(a.decimals, a.kerf, a.trim, a.keepLength, a.stockList, a.patternList, a.stock,
                  a.stockLength, a.stockAvailable, a.pattern, a.patternStock, a.patternRepeat,
                  a.firstPiece, a.pieceLength, a.ordered, a.orderedLength, a.orderedQuantity) ==
         std::tie(b.decimals, b.kerf, b.trim, b.keepLength, b.stockList, b.patternList, b.stock,
                  b.stockLength, b.stockAvailable, b.pattern, b.patternStock, b.patternRepeat,
                  b.firstPiece, b.pieceLength, b.ordered, b.orderedLength, b.orderedQuantity);
}

void CheckChunks(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const RodDisplay::PlanRead whole = RodDisplay::ReadCsvPlan(text, size + 1);
  const RodDisplay::PlanRead chunks = RodDisplay::ReadCsvPlan(text, 1 + data[0] % 64);
  if (whole.problems.size() != chunks.problems.size())
    fuzz::Fail("the text read in chunks has another number of problems");
  for (size_t k = 0; k < whole.problems.size(); ++k)
    if (whole.problems[k].offset != chunks.problems[k].offset ||
        whole.problems[k].message != chunks.problems[k].message)
      fuzz::Fail("the text read in chunks has another problem: " + chunks.problems[k].message);
  if (whole.checkable != chunks.checkable || !SamePlan(whole.plan, chunks.plan) ||
      !SamePlaces(whole.places, chunks.places))
    fuzz::Fail("the text read in chunks gives another plan");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckReader(data, size, RodDisplay::PlanFormat::Csv);
  CheckChunks(data, size);
  return 0;
}
