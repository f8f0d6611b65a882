#pragma once
// Order files (docs/order-format.md) read: the parts wanted, the stock to cut them from, the
// saw's kerf and trim, as JSON or CSV under the plan files' rules (exact decimals, every problem
// as a line "FILE:LINE:COLUMN: message", the same size limit).

#include <RodDisplay/planfile/PlanFile.h>

#include <RodDisplay/plan/CutOrder.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

namespace RodDisplay {

struct OrderFileRead {
  // Set exactly when there are no messages: an order that reads and validates.
  std::optional<CutOrder> order;
  QStringList messages;
};

// Whether the text is an order rather than a plan: a JSON object with a member "parts" (found by
// a scan of its members that stops there, at a plan's "patterns", or where the document
// breaks), a CSV text whose header names an "item" column.
bool IsOrderText(std::string_view text, PlanFormat format);
// The same for the file at `path`, in the format its name or first byte says (FormatOf); false
// for a file that cannot be read, whose reader then says why.
bool IsOrderFile(const QString& path);

// A file read once and taken as what its text says it is (IsOrderText): an order, or else a plan,
// with the messages of its reader.
struct PlanOrOrderRead {
  std::optional<CutPlan> plan;
  std::optional<CutOrder> order;
  QStringList messages;
};
// A plan's read may be ended by `stopped` (ReadPlanFile), giving "PATH: cancelled".
PlanOrOrderRead ReadPlanOrOrderFile(const QString& path, const std::function<bool()>& stopped = {});

// Reads, checks and validates the text as the order file `name`.
OrderFileRead ReadOrderText(const QString& name, std::string_view text, PlanFormat format);
// The same for the file at `path`; a file that cannot be read gives one message with its path
// and the reason.
OrderFileRead ReadOrderFile(const QString& path);

} // namespace RodDisplay
