#pragma once
// The rodplan program run as a user runs it from a shell, with no display: its exit status and
// what it printed on each stream.

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <sstream>
#include <string>
#include <vector>

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

inline Ran RunRodplan(const QStringList& arguments, int timeoutMs = 300000) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    environment.remove(name);
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(RODPLAN_PROGRAM), arguments);
  Ran ran;
  if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit)
    return ran;
  ran.status = process.exitCode();
  ran.out = process.readAllStandardOutput().toStdString();
  ran.err = process.readAllStandardError().toStdString();
  return ran;
}

// What a stream printed, line by line.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

// The text of a PDF as pdftotext gives it, line by line as the pages lay it out.
inline std::string PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(300000)) return {};
  return process.readAllStandardOutput().toStdString();
}
