#pragma once
// Plan files (docs/plan-format.md) read and written. A file is read whole: its bytes (within the
// size limit), the reader its format takes, the model's own check, and every problem as a line
// "FILE:LINE:COLUMN: message". A plan written and read back is the same plan, every length in
// its exact decimals.

#include <RodDisplay/plan/CutPlan.h>

#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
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

// How a plan file is read. With `pattern` set, each pattern, once read, is handed to it with the
// plan as read so far (its values, and the stock kinds named up to that pattern), the pattern's
// index and the byte offset where it begins; the plan read then keeps neither the patterns nor
// their places, so that a large file is read in memory that does not grow with it.
struct PlanReadOptions {
  std::function<void(const CutPlan& plan, size_t index, size_t offset, PlanPattern&& pattern)>
      pattern;
  // Asked between patterns, every few thousand: true ends the read, which then raises
  // Exception("cancelled"), so that a read whose plan no one waits for stops soon.
  std::function<bool()> stopped;
};

struct PlanFileRead {
  // Set exactly when there are no messages: a plan that reads and validates.
  std::optional<CutPlan> plan;
  QStringList messages;
};

// Reads, checks and validates the text as the plan file `name`: every reading problem and every
// problem of the plan's own checks of the values that did read, in the order of the text.
// `stopped` (PlanReadOptions::stopped) may end the read, raising Exception("cancelled").
PlanFileRead ReadPlanText(const QString& name, std::string_view text, PlanFormat format,
                          const std::function<bool()>& stopped = {});
// The same for the file at `path`; a file that cannot be read gives one message with its path
// and the reason, and so does a read `stopped` ends ("PATH: cancelled").
PlanFileRead ReadPlanFile(const QString& path, const std::function<bool()>& stopped = {});

// A plan file read with its patterns handed on (PlanReadOptions): the plan holds the rest.
struct StreamedPlan {
  CutPlan plan;
  size_t patterns = 0;
};

// Reads the regular file at `path` handing each pattern to `options.pattern`, its bytes mapped
// and let go of behind the pattern being read. None when the file is not a regular file within
// the size limit, has any problem in reading (not the model's own checks, which are the
// caller's), or gives a value its patterns are read in (decimals, kerf, trim, stocks) after them:
// ReadPlanFile reads such a file whole and says what is wrong with it. The patterns handed on
// before that is known are then of no use.
std::optional<StreamedPlan> StreamPlanFile(const QString& path, const PlanReadOptions& options);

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
