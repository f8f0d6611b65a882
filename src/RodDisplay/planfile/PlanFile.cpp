#include <RodDisplay/planfile/PlanFile.h>

#include <RodDisplay/planfile/CsvPlanReader.h>
#include <RodDisplay/planfile/JsonPlanReader.h>
#include <RodDisplay/planfile/TextPosition.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <new>

namespace RodDisplay {

PlanFormat FormatOf(const QString& path, std::string_view text) {
  if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) return PlanFormat::Json;
  if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return PlanFormat::Csv;
  const size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] == '{' ? PlanFormat::Json : PlanFormat::Csv;
}

PlanFileRead ReadPlanText(const QString& name, std::string_view text, PlanFormat format) {
  PlanFileRead result;
  PlanRead read = format == PlanFormat::Json ? ReadJsonPlan(text) : ReadCsvPlan(text);
  std::vector<TextProblem> problems = std::move(read.problems);
  if (problems.empty()) problems = PlaceProblems(read.plan.validate(), read.places);
  if (problems.empty()) {
    result.plan = std::move(read.plan);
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

PlanFileRead ReadPlanFile(const QString& path) {
  PlanFileRead result;
  QFile file(path);
  if (QFileInfo(path).isDir()) {
    result.messages.push_back(path + QStringLiteral(": cannot read: it is a folder"));
    return result;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    result.messages.push_back(path + QStringLiteral(": cannot read: ") + file.errorString());
    return result;
  }
  if (file.size() > MaxFileBytes) {
    result.messages.push_back(
        path + QStringLiteral(": the file has %1 bytes; a plan file holds at most %2 (256 MB)")
                   .arg(file.size())
                   .arg(MaxFileBytes));
    return result;
  }
  // Reading up to one byte past the limit catches a file that grows, or a device of no size.
  const QByteArray bytes = file.read(MaxFileBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    result.messages.push_back(path + QStringLiteral(": cannot read: ") + file.errorString());
    return result;
  }
  if (bytes.size() > MaxFileBytes) {
    result.messages.push_back(
        path + QStringLiteral(": the file holds more than %1 bytes (256 MB)").arg(MaxFileBytes));
    return result;
  }
  const std::string_view text(bytes.constData(), size_t(bytes.size()));
  try {
    return ReadPlanText(path, text, FormatOf(path, text));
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
