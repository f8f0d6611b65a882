#include "SameFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace RodPlan {

namespace {

bool Stat(const QString& path, struct stat& status) {
  return ::stat(QFile::encodeName(path).constData(), &status) == 0;
}

// The path with its folder resolved through links, for a file that may not exist yet.
QString Resolved(const QString& path) {
  const QFileInfo info(path);
  const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

} // namespace

bool IsSameFile(const QString& output, const QString& input) {
  struct stat in {
  }, out{};
  if (!Stat(input, in)) return false;
  if (Stat(output, out)) return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
  const QString resolved = Resolved(output);
  return !resolved.isEmpty() && resolved == QFileInfo(input).canonicalFilePath();
}

} // namespace RodPlan
