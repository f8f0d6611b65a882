#pragma once
// The bytes of a plan or order file, read whole within the size limit both formats share.

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <new>
#include <optional>
#include <string_view>

namespace RodDisplay {

// The bytes of the file at `path`, at most MaxFileBytes; otherwise none, and one message
// "PATH: reason" added to `messages`, the path's control characters escaped. `kind` names the
// file in the message of one too large ("a plan file").
std::optional<QByteArray> FileBytes(const QString& path, const QString& kind,
                                    QStringList& messages);

// Reads the file at `path` (FileBytes) and returns what `read(text)` makes of its text; a file
// that cannot be read, or a reader that runs out of memory or raises, gives a Result whose
// messages hold one line "PATH: reason", path and reason escaped.
template <typename Result, typename Read>
Result ReadWholeFile(const QString& path, const QString& kind, const Read& read) {
  Result result;
  const std::optional<QByteArray> bytes = FileBytes(path, kind, result.messages);
  if (!bytes) return result;
  const QString shown = EscapeControls(path);
  try {
    return read(std::string_view(bytes->constData(), size_t(bytes->size())));
  } catch (const std::bad_alloc&) {
    result.messages.push_back(shown + QStringLiteral(": ") +
                              QString::fromStdString(EOutOfMemory().Message()));
  } catch (const Exception& error) {
    result.messages.push_back(shown + QStringLiteral(": ") +
                              EscapeControls(QString::fromStdString(error.Message())));
  }
  return result;
}

} // namespace RodDisplay
