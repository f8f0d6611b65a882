/*
 * Turns the bytes of a plan file into a plan or into messages that say where it is wrong.
 * ReadPlanFile loads the file and hands its text to ReadPlanText, which runs the reader for the
 * format, adds the model's own problems to the reader's, and gives a plan only when both lists are
 * empty. StreamPlanFile passes the patterns on while the text is still being read, so its caller
 * learns only at the end whether they count.
 */
#include <RodDisplay/planfile/PlanFile.h>

#include <RodDisplay/planfile/CsvPlanReader.h>
#include <RodDisplay/planfile/FileBytes.h>
#include <RodDisplay/planfile/JsonPlanReader.h>

namespace RodDisplay {

namespace {

bool IsControl(char32_t c) {
  // C0, DEL and C1; the marks that reorder or break text (bidi embeddings, overrides and
  // isolates, the line and paragraph separators).
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString EscapeControls(const QString& text) {
  QString escaped;
  escaped.reserve(text.size());
  for (const QChar c : text) {
    // Testing single UTF-16 units is enough: the characters IsControl names all lie below 0x10000,
    // and a surrogate half matches none of its ranges, so a pair passes through whole.
    const char16_t unit = c.unicode();
    if (!IsControl(unit)) {
      escaped += c;
    } else if (unit < 0x100) {
      // Padding keeps the width fixed: 0x07 becomes "\x07", not "\x7".
      escaped += QStringLiteral("\\x") + QString::number(unit, 16).rightJustified(2, u'0');
    } else {
      escaped += QStringLiteral("\\u") + QString::number(unit, 16).rightJustified(4, u'0');
    }
  }
  return escaped;
}

PlanFormat FormatOf(const QString& path, std::string_view text) {
  if (path.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) return PlanFormat::Json;
  if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) return PlanFormat::Csv;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const size_t first = text.find_first_not_of(" \t\r\n");
  // An empty or blank text has no first character and counts as CSV.
  return first != std::string_view::npos && text[first] == '{' ? PlanFormat::Json : PlanFormat::Csv;
}

PlanFileRead ReadPlanText(const QString& name, std::string_view text, PlanFormat format,
                          const std::function<bool()>& stopped) {
  PlanFileRead result;
  if (text.size() > size_t(MaxFileBytes)) {
    result.messages.push_back(EscapeControls(name) + QStringLiteral(": the text holds more than ") +
                              QString::number(MaxFileBytes) + QStringLiteral(" bytes (256 MB)"));
    return result;
  }
  PlanReadOptions options;
  options.stopped = stopped;
  PlanRead read =
      format == PlanFormat::Json ? ReadJsonPlan(text, options) : ReadCsvPlan(text, options);
  // A count of 0 always passes the 4096 test, so `stopped` is asked once more before the costly
  // validation, however few patterns were read.
  StopIfAsked(options, 0);
  std::vector<TextProblem> problems = std::move(read.problems);
  // The plan's own checks beside the reading problems, but only of what was read.
  if (read.checkable) {
    std::vector<TextProblem> own = PlaceProblems(read.plan.validate(), read.places, read.unread);
    problems.insert(problems.end(), std::make_move_iterator(own.begin()),
                    std::make_move_iterator(own.end()));
  }
  if (problems.empty()) {
    result.plan = std::move(read.plan);
    return result;
  }
  result.messages = PlacedMessages(name, text, std::move(problems));
  return result;
}

PlanFileRead ReadPlanFile(const QString& path, const std::function<bool()>& stopped) {
  return ReadWholeFile<PlanFileRead>(
      path, QStringLiteral("a plan file"), [&](std::string_view text) {
        return ReadPlanText(path, text, FormatOf(path, text), stopped);
      });
}

std::optional<StreamedPlan> StreamPlanFile(const QString& path, const PlanReadOptions& options) {
  const std::unique_ptr<MappedFile> file = MappedFile::Open(path);
  if (!file) return std::nullopt;
  const std::string_view text = file->text();
  size_t patterns = 0;
  PlanReadOptions passing;
  // Set even when the caller gave no handler, so that the reader still keeps no patterns; they are
  // counted here because the plan returned no longer holds them.
  passing.pattern = [&](const CutPlan& plan, size_t index, size_t offset, PlanPattern&& pattern) {
    file->release(offset);
    ++patterns;
    if (options.pattern) options.pattern(plan, index, offset, std::move(pattern));
  };
  PlanRead read = FormatOf(path, text) == PlanFormat::Json ? ReadJsonPlan(text, passing)
                                                           : ReadCsvPlan(text, passing);
  // One problem or a late value voids the whole result, though patterns have already been handed
  // on.
  if (!read.problems.empty() || !read.checkable || !read.complete) return std::nullopt;
  return StreamedPlan{std::move(read.plan), patterns};
}

} // namespace RodDisplay
