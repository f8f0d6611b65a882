#pragma once
// Reads a plan written as CSV, one row a piece, as spreadsheets export it (docs/plan-format.md).

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanRead.h>

#include <string_view>

namespace RodDisplay {

// CsvRows splits the fields (RFC 4180 quoting, checked strictly); the rows are then read as
// pieces of patterns, a header row naming the columns.
PlanRead ReadCsvPlan(std::string_view text, const PlanReadOptions& options = {});

} // namespace RodDisplay
