#pragma once
// Reads a plan written as JSON (docs/plan-format.md).

#include <RodDisplay/planfile/PlanRead.h>

#include <string_view>

namespace RodDisplay {

// Qt's reader checks the document (its syntax, its UTF-8, its nesting) and decodes escaped
// strings; a scan of the same bytes then reads the plan's fields in document order, with their
// offsets and the digits of each number as written.
PlanRead ReadJsonPlan(std::string_view text);

} // namespace RodDisplay
