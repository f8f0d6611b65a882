#pragma once
// Reads a plan written as JSON (docs/plan-format.md).

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanRead.h>

#include <string_view>

namespace RodDisplay {

// One streaming pass of JsonScan over the bytes, which checks the document as it goes, reads
// the plan's fields in document order with their offsets and keeps each number as written until
// the decimals are known; no document of the whole text is built.
PlanRead ReadJsonPlan(std::string_view text, const PlanReadOptions& options = {});

} // namespace RodDisplay
