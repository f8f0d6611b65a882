/*
 * Gets at a file's bytes in two ways, both bounded by MaxFileBytes. FileBytes reads them into
 * memory and explains a failure in a message; MappedFile::Open maps them and tells of a failure by
 * a null pointer alone. While a reader moves forward through the mapping it can call release for
 * what lies behind it, and the destructor ends the mapping.
 */
#include <RodDisplay/planfile/FileBytes.h>

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanRead.h>

#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <sys/mman.h>
#include <unistd.h>

namespace RodDisplay {

std::optional<QByteArray> FileBytes(const QString& path, const QString& kind,
                                    QStringList& messages) {
  const QString shown = EscapeControls(path);
  if (QFileInfo(path).isDir()) {
    messages.push_back(shown + QStringLiteral(": cannot read: it is a folder"));
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    messages.push_back(shown + QStringLiteral(": cannot read: ") + file.errorString());
    return std::nullopt;
  }
  if (file.size() > MaxFileBytes) {
    messages.push_back(shown + QStringLiteral(": the file has ") + QString::number(file.size()) +
                       QStringLiteral(" bytes; ") + kind + QStringLiteral(" holds at most ") +
                       QString::number(MaxFileBytes) + QStringLiteral(" (256 MB)"));
    return std::nullopt;
  }
  // Reading up to one byte past the limit catches a file that grows, or a device of no size.
  QByteArray bytes = file.read(MaxFileBytes + 1);
  // A failed read can leave an empty or partial array, so the error is asked for; an empty file
  // passes, with no bytes.
  if (file.error() != QFileDevice::NoError) {
    messages.push_back(shown + QStringLiteral(": cannot read: ") + file.errorString());
    return std::nullopt;
  }
  if (bytes.size() > MaxFileBytes) {
    messages.push_back(shown + QStringLiteral(": the file holds more than ") +
                       QString::number(MaxFileBytes) + QStringLiteral(" bytes (256 MB)"));
    return std::nullopt;
  }
  return bytes;
}

std::unique_ptr<MappedFile> MappedFile::Open(const QString& path) {
  if (!QFileInfo(path).isFile()) return nullptr;
  std::unique_ptr<MappedFile> mapped(new MappedFile);
  mapped->file_.setFileName(path);
  if (!mapped->file_.open(QIODevice::ReadOnly)) return nullptr;
  mapped->size_ = static_cast<size_t>(mapped->file_.size());
  // A mapping of no bytes cannot be made, so an empty file is turned away before map.
  if (mapped->size_ == 0 || mapped->size_ > size_t(MaxFileBytes)) return nullptr;
  mapped->bytes_ = mapped->file_.map(0, mapped->file_.size());
  if (!mapped->bytes_) return nullptr;
  return mapped;
}

MappedFile::~MappedFile() {
  if (bytes_) file_.unmap(bytes_);
}

void MappedFile::release(size_t offset) {
  constexpr size_t Step = size_t{1} << 20;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Rounded down, so that the page holding `offset` stays. With 4096-byte pages and nothing
  // released yet, offset 3000000 in a larger file gives 732 pages, 2998272 bytes; the next release
  // then waits until `end` reaches 4046848.
  const size_t end = std::min(offset, size_) / page * page;
  // This also returns for an offset behind released_, so released_ does not move back and the
  // length below stays positive.
  if (end < released_ + Step) return;
  // Advice only: where it is not taken, the pages stay as the kernel keeps them.
  madvise(bytes_ + released_, end - released_, MADV_DONTNEED);
  released_ = end;
}

} // namespace RodDisplay
