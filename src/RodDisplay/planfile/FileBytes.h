#pragma once
// The bytes of a plan or order file, read whole within the size limit both formats share.

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <new>
#include <optional>
#include <string_view>

namespace RodDisplay {

// The bytes of the file at `path`, at most MaxFileBytes; otherwise none, and one message
// "PATH: reason" added to `messages`, the path's control characters escaped. `kind` names the
// file in the message of one too large ("a plan file").
std::optional<QByteArray> FileBytes(const QString& path, const QString& kind,
                                    QStringList& messages);

// A regular file's bytes mapped read-only, so that a reader passes over them without a copy; the
// pages behind where it reads can be let go of, so that what a pass keeps of the file stays small
// whatever its size.
class MappedFile {
public:
  // None for a file that is not regular, is empty or past MaxFileBytes, or cannot be mapped.
  static std::unique_ptr<MappedFile> Open(const QString& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view text() const { return {reinterpret_cast<const char*>(bytes_), size_}; }
  // The pages wholly before `offset` are dropped from memory; read again, they come back from
  // the file. Done a megabyte at a time.
  void release(size_t offset);

private:
  MappedFile() = default;
  QFile file_;
  uchar* bytes_ = nullptr;
  size_t size_ = 0;
  size_t released_ = 0;
};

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
