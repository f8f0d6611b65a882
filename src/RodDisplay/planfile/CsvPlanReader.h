#pragma once
// Reads a plan written as CSV, one row a piece, as spreadsheets export it (docs/plan-format.md).

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanRead.h>

#include <cstddef>
#include <string_view>

namespace RodDisplay {

// CsvRows splits the fields (RFC 4180 quoting, checked strictly); the rows are then read as
// pieces of patterns, a header row naming the columns.
// Patterns handed on (PlanReadOptions::pattern) are read in one pass on this thread.
PlanRead ReadCsvPlan(std::string_view text, const PlanReadOptions& options = {});
// The same, the text cut into chunks of about `chunkBytes` that are read on every core and
// merged in the file's order; the result is the same wherever the cuts fall, since a text whose
// chunks might read otherwise than the whole is read whole. ReadCsvPlan(text) cuts texts of a
// few MiB and more so.
PlanRead ReadCsvPlan(std::string_view text, size_t chunkBytes);

} // namespace RodDisplay
