/*
 * Hands a file to xdg-open in a detached process; verbs other than "open" do nothing.
 */
#include "qt/Shell.h"

#include "graphics/QtConvert.h"

#include <QProcess>

void ShellExecute(TForm*, const std::string& verb, const std::string& file) {
  if (verb != "open") return;
  QProcess::startDetached(QStringLiteral("xdg-open"), {ToQString(file)});
}
