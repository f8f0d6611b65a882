#pragma once
// A plan file read whole: its bytes (within the size limit), the reader its format takes, the
// model's own check, and every problem as a line "FILE:LINE:COLUMN: message".

#include <RodDisplay/plan/CutPlan.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace RodPlan {

enum class PlanFormat { Json, Csv };

// JSON for a name ending in .json, CSV for .csv; otherwise by the first byte that is not blank:
// a brace for JSON.
PlanFormat FormatOf(const QString& path, std::string_view text);

struct PlanFileRead {
  // Set exactly when there are no messages: a plan that reads and validates.
  std::optional<RodDisplay::CutPlan> plan;
  QStringList messages;
};

// Reads, checks and validates the text as the plan file `name`.
PlanFileRead ReadPlanText(const QString& name, std::string_view text, PlanFormat format);
// The same for the file at `path`; a file that cannot be read gives one message with its path
// and the reason.
PlanFileRead ReadPlanFile(const QString& path);

} // namespace RodPlan
