#pragma once
// The rows of a CSV text as libcsv reads them (RFC 4180 quoting, checked strictly), each cell
// with the byte offset where it begins, for readers that name a line and column in their
// messages.

#include <RodDisplay/planfile/PlanRead.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace RodDisplay {

struct CsvCell {
  std::string text;
  size_t offset = 0;
};

// Calls `row` with each row's cells in turn (the header first) until it returns false. A quote
// in the wrong place or a quoted field left open adds its problem and ends the reading.
void ReadCsvRows(std::string_view text, std::vector<TextProblem>& problems,
                 const std::function<bool(std::span<const CsvCell> cells)>& row);

} // namespace RodDisplay
