#pragma once
// Plan files (docs/plan-format.md) read and written. A file is read whole: its bytes (within the
// size limit), the reader its format takes, the model's own check, and every problem as a line
// "FILE:LINE:COLUMN: message". A plan written and read back is the same plan, every length in
// its exact decimals.

#include <RodDisplay/plan/CutPlan.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

namespace RodDisplay {

enum class PlanFormat { Json, Csv };

// The text with its control characters shown as escapes ("\x1b", "\u202e"): C0, DEL, C1 and the
// marks that reorder or break lines. Every message of a plan file passes through it, so that a
// name or a path cannot drive the terminal or the dialog that shows it.
QString EscapeControls(const QString& text);

// JSON for a name ending in .json, CSV for .csv; otherwise by the first byte that is not blank,
// past a byte-order mark: a brace for JSON.
PlanFormat FormatOf(const QString& path, std::string_view text);

struct PlanFileRead {
  // Set exactly when there are no messages: a plan that reads and validates.
  std::optional<CutPlan> plan;
  QStringList messages;
};

// Reads, checks and validates the text as the plan file `name`: every reading problem and every
// problem of the plan's own checks of the values that did read, in the order of the text.
PlanFileRead ReadPlanText(const QString& name, std::string_view text, PlanFormat format);
// The same for the file at `path`; a file that cannot be read gives one message with its path
// and the reason.
PlanFileRead ReadPlanFile(const QString& path);

// The plan as the text of a plan file. JSON holds every plan that validates; CSV, one row a
// piece, holds one whose unit is not empty, whose stock kinds all have labels and are listed in
// the order its patterns first cut them, each cut by some pattern. Raises Exception with the
// reason for a plan that does not validate (its first problem), whose stock kinds share a label,
// whose texts are not UTF-8, or that the format cannot hold.
std::string WritePlanText(const CutPlan& plan, PlanFormat format);
// Writes the plan to `path`, as CSV for a name ending in .csv and as JSON otherwise, through a
// temporary file renamed into place once complete. Returns the reason for a failure, as a line
// "PATH: reason"; empty when the file is written.
QString WritePlanFile(const CutPlan& plan, const QString& path);

} // namespace RodDisplay
