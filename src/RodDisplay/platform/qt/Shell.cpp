/*
 * Starts the desktop's opener as a detached process, so the caller does not wait and the opener
 * can outlive the application.
 */
#include <RodDisplay/platform/qt/Shell.h>

#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QProcess>

namespace RodDisplay {

void ShellExecute(TForm*, const std::string& verb, const std::string& file) {
  if (verb != "open") return;
  QProcess::startDetached(QStringLiteral("xdg-open"), {ToQString(file)});
}

} // namespace RodDisplay
