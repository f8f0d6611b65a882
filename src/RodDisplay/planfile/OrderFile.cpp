#include <RodDisplay/planfile/OrderFile.h>

#include <RodDisplay/planfile/CsvOrderReader.h>
#include <RodDisplay/planfile/JsonOrderReader.h>
#include <RodDisplay/planfile/TextPosition.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <new>

namespace RodDisplay {

namespace {

// The file's bytes within MaxFileBytes, or the reason they cannot be had.
std::optional<QByteArray> FileBytes(const QString& path, QStringList& messages) {
  if (QFileInfo(path).isDir()) {
    messages.push_back(path + QStringLiteral(": cannot read: it is a folder"));
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    messages.push_back(path + QStringLiteral(": cannot read: ") + file.errorString());
    return std::nullopt;
  }
  if (file.size() > MaxFileBytes) {
    messages.push_back(
        path + QStringLiteral(": the file has %1 bytes; an order file holds at most %2 (256 MB)")
                   .arg(file.size())
                   .arg(MaxFileBytes));
    return std::nullopt;
  }
  // Reading up to one byte past the limit catches a file that grows, or a device of no size.
  QByteArray bytes = file.read(MaxFileBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    messages.push_back(path + QStringLiteral(": cannot read: ") + file.errorString());
    return std::nullopt;
  }
  if (bytes.size() > MaxFileBytes) {
    messages.push_back(
        path + QStringLiteral(": the file holds more than %1 bytes (256 MB)").arg(MaxFileBytes));
    return std::nullopt;
  }
  return bytes;
}

bool IsCsvBlank(char c) {
  return c == ' ' || c == '\t';
}

// Whether the header row (the first line) has a cell "item", quoted or not.
bool CsvHeaderNamesItem(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  text = text.substr(0, text.find_first_of("\r\n"));
  while (!text.empty()) {
    const size_t comma = text.find(',');
    std::string_view cell = text.substr(0, comma);
    while (!cell.empty() && IsCsvBlank(cell.front()))
      cell.remove_prefix(1);
    while (!cell.empty() && IsCsvBlank(cell.back()))
      cell.remove_suffix(1);
    if (cell == "item" || cell == "\"item\"") return true;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return false;
}

} // namespace

bool IsOrderText(std::string_view text, PlanFormat format) {
  if (format == PlanFormat::Csv) return CsvHeaderNamesItem(text);
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), qsizetype(text.size())));
  return document.isObject() && document.object().contains(QLatin1String("parts"));
}

bool IsOrderFile(const QString& path) {
  QStringList unread;
  const std::optional<QByteArray> bytes = FileBytes(path, unread);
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
  // In the order of the text, as a compiler lists them; problems at one place keep theirs.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const TextProblem& a, const TextProblem& b) { return a.offset < b.offset; });
  PositionFinder positions(text);
  for (const TextProblem& problem : problems) {
    const TextPosition at = positions.At(problem.offset);
    result.messages.push_back(QStringLiteral("%1:%2:%3: %4")
                                  .arg(name)
                                  .arg(at.line)
                                  .arg(at.column)
                                  .arg(QString::fromStdString(problem.message)));
  }
  return result;
}

OrderFileRead ReadOrderFile(const QString& path) {
  OrderFileRead result;
  const std::optional<QByteArray> bytes = FileBytes(path, result.messages);
  if (!bytes) return result;
  const std::string_view text(bytes->constData(), size_t(bytes->size()));
  try {
    return ReadOrderText(path, text, FormatOf(path, text));
  } catch (const std::bad_alloc&) {
    result.messages.push_back(path + QStringLiteral(": ") +
                              QString::fromStdString(EOutOfMemory().Message()));
  } catch (const Exception& error) {
    result.messages.push_back(path + QStringLiteral(": ") +
                              QString::fromStdString(error.Message()));
  }
  return result;
}

} // namespace RodDisplay
