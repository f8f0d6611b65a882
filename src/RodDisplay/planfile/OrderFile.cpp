#include <RodDisplay/planfile/OrderFile.h>

#include <RodDisplay/planfile/CsvOrderReader.h>
#include <RodDisplay/planfile/CsvRows.h>
#include <RodDisplay/planfile/FileBytes.h>
#include <RodDisplay/planfile/JsonOrderReader.h>
#include <RodDisplay/planfile/JsonScan.h>

namespace RodDisplay {

namespace {

// Whether the header row has a cell "item".
bool CsvHeaderNamesItem(std::string_view text) {
  CsvRows rows(text);
  if (!rows.Next()) return false;
  for (const CsvCell& cell : rows.Cells())
    if (cell.text == "item") return true;
  return false;
}

bool KeyIs(const JsonToken& key, std::string_view name) {
  const std::string_view quoted = key.text.substr(1, key.text.size() - 2);
  return quoted == name || (HasEscape(key) && DecodedText(key) == name);
}

// Whether the document is an object with a member "parts": its members are scanned up to the
// first "parts" or "patterns" (a plan's list, which a plan of a million patterns would have
// scanned whole), their values passed over, and the scan stops at the first byte that breaks
// the document, which is then none.
bool JsonObjectHasParts(std::string_view text) {
  JsonScan scan(text);
  if (scan.Next().kind != JsonKind::BeginObject) return false;
  for (;;) {
    const JsonToken key = scan.Next();
    if (key.kind != JsonKind::Key) return false;
    if (KeyIs(key, "parts")) return true;
    if (KeyIs(key, "patterns")) return false;
    const JsonToken value = scan.Next();
    if (value.kind == JsonKind::Invalid || value.kind == JsonKind::TooDeep || scan.SkipValue(value))
      return false;
  }
}

} // namespace

bool IsOrderText(std::string_view text, PlanFormat format) {
  if (format == PlanFormat::Csv) return CsvHeaderNamesItem(text);
  return JsonObjectHasParts(text);
}

bool IsOrderFile(const QString& path) {
  QStringList unread;
  const std::optional<QByteArray> bytes = FileBytes(path, QStringLiteral("an order file"), unread);
  if (!bytes) return false;
  const std::string_view text(bytes->constData(), size_t(bytes->size()));
  return IsOrderText(text, FormatOf(path, text));
}

OrderFileRead ReadOrderText(const QString& name, std::string_view text, PlanFormat format) {
  OrderFileRead result;
  OrderRead read = format == PlanFormat::Json ? ReadJsonOrder(text) : ReadCsvOrder(text);
  std::vector<TextProblem> problems = std::move(read.problems);
  if (problems.empty()) problems = CheckOrder(read.order, read.places);
  if (problems.empty()) {
    result.order = std::move(read.order);
    return result;
  }
  result.messages = PlacedMessages(name, text, std::move(problems));
  return result;
}

PlanOrOrderRead ReadPlanOrOrderFile(const QString& path, const std::function<bool()>& stopped) {
  return ReadWholeFile<PlanOrOrderRead>(
      path, QStringLiteral("a plan file"), [&](std::string_view text) {
        PlanOrOrderRead read;
        const PlanFormat format = FormatOf(path, text);
        if (IsOrderText(text, format)) {
          OrderFileRead order = ReadOrderText(path, text, format);
          read.order = std::move(order.order);
          read.messages = std::move(order.messages);
        } else {
          PlanFileRead plan = ReadPlanText(path, text, format, stopped);
          read.plan = std::move(plan.plan);
          read.messages = std::move(plan.messages);
        }
        return read;
      });
}

OrderFileRead ReadOrderFile(const QString& path) {
  return ReadWholeFile<OrderFileRead>(
      path, QStringLiteral("an order file"),
      [&](std::string_view text) { return ReadOrderText(path, text, FormatOf(path, text)); });
}

} // namespace RodDisplay
