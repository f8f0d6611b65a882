#include <RodDisplay/planfile/FileBytes.h>

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanRead.h>

#include <QFile>
#include <QFileInfo>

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

} // namespace RodDisplay
