// rodplan: shows, checks, saves and prints a cutting plan from a JSON or CSV file, and makes one
// from an order. The command
// line is read before any application object exists, so that a run that writes a file or checks
// one takes the offscreen platform and needs no display.

#include "viewer/ConsoleText.h"
#include "viewer/PlanCheck.h"
#include "viewer/PlanCommand.h"
#include "viewer/PlanOutput.h"
#include "viewer/PlanWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <csignal>
#include <exception>
#include <malloc.h>

namespace {

// A run without a window prints its own lines only, so that scripts can read them: Qt's notes
// (such as a missing XDG_RUNTIME_DIR on a headless machine) are left out; its critical and fatal
// messages still show.
void QuietQtNotes(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    RodPlan::PrintLines(stderr, message.split(u'\n'));
}

// The arguments less the standard options every Qt application takes, with their values.
QStringList WithoutQtOptions(const QStringList& arguments) {
  static const QStringList withValue = {
      "-style",       "-stylesheet", "-platform",  "-platformpluginpath", "-platformtheme",
      "-plugin",      "-display",    "-geometry",  "-qwindowgeometry",    "-qwindowtitle",
      "-qwindowicon", "-session",    "-fontengine"};
  static const QStringList alone = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    // Qt reads "--style" as "-style", and "-style=Fusion" as the two.
    const QString& argument = arguments[i];
    const QString name =
        (argument.startsWith("--") ? argument.mid(1) : argument).section('=', 0, 0);
    const bool joined = argument.contains('=');
    if (i > 0 && alone.contains(name)) continue;
    if (i > 0 && withValue.contains(name)) {
      if (!joined) ++i;
      continue;
    }
    kept << argument;
  }
  return kept;
}

int RunWindow(int argc, char** argv, const RodPlan::PlanCommand& command) {
  // The window reads plan files on a worker thread, where glibc would give the reader a heap of
  // its own, grown and trimmed in pieces: a million patterns then reach the first frame about
  // 6 % later (2.24 s against 2.18 s). One heap for all threads reads them at the main thread's
  // speed; the other threads allocate little.
  mallopt(M_ARENA_MAX, 1);
  QApplication application(argc, argv);
  RodPlan::PlanWindow window;
  window.show();
  // A plan that does not read leaves an empty window with its problems listed.
  window.startOpening(command.plan);
  return application.exec();
}

int Run(int argc, char** argv) {
  QCoreApplication::setOrganizationName(QStringLiteral("RodDisplay"));
  QCoreApplication::setApplicationName(QStringLiteral("rodplan"));
  QCoreApplication::setApplicationVersion(QStringLiteral(ROD_VERSION));
  QStringList arguments;
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  // Qt's own options (-style, -platform, -reverse, ...) are left to the application object,
  // which is made later from the whole command line.
  arguments = WithoutQtOptions(arguments);
  const RodPlan::PlanCommand command = RodPlan::ReadCommand(arguments);
  if (!command.error.isEmpty()) {
    RodPlan::PrintLines(stderr, {QStringLiteral("rodplan: ") + command.error, QString()});
    RodPlan::PrintLines(stderr, command.usage.trimmed().split(u'\n'));
    return 2;
  }
  switch (command.mode) {
  case RodPlan::CommandMode::Help:
    RodPlan::PrintLines(stdout, command.usage.trimmed().split(u'\n'));
    return 0;
  case RodPlan::CommandMode::Version:
    RodPlan::PrintLines(stdout, {QStringLiteral("rodplan " ROD_VERSION)});
    return 0;
  case RodPlan::CommandMode::Check: {
    qInstallMessageHandler(QuietQtNotes);
    QCoreApplication application(argc, argv);
    return RodPlan::RunCheck(command.plan);
  }
  case RodPlan::CommandMode::Window:
    return RunWindow(argc, argv, command);
  case RodPlan::CommandMode::Solve: {
    // Drawings and paper need the offscreen platform; a solve alone needs no more than Qt Core.
    qInstallMessageHandler(QuietQtNotes);
    if (command.solve.outputs.isEmpty()) {
      QCoreApplication application(argc, argv);
      return RodPlan::RunSolve(command.solve);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RodPlan::RunSolve(command.solve);
  }
  default:
    break;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(QuietQtNotes);
  // The files are painted from the plan's scene: no widget, so Qt Gui's application suffices.
  QGuiApplication application(argc, argv);
  return RodPlan::RunOutput(command);
}

} // namespace

int main(int argc, char** argv) {
  // A write past a file-size limit then fails with EFBIG, which the writer reports like a full
  // disk ("Cannot write ...: File too large"), instead of the signal ending the program silently.
  std::signal(SIGXFSZ, SIG_IGN);
  // Nothing below lets an exception out; one that escapes still ends with a message, status 1.
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rodplan: %s\n", error.what());
    return 1;
  }
}
