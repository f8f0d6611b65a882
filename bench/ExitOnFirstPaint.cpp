// Linked into a program, ends it as soon as its first window has been painted: the moment a user
// would see it. Whatever follows (the message loop, closing, tearing down) is not part of
// start-up, so the process leaves at once. With ROD_WIDGET_CENSUS set, it first prints how many
// widgets of each Qt class exist, one "count class" a line, so that two programs can be shown to
// build the same widgets.

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {

// The Qt class a widget is made of: the first Qt class up its chain of classes.
const char* QtClassName(const QWidget* widget) {
  const QMetaObject* meta = widget->metaObject();
  while (meta->superClass() && std::string(meta->className()).rfind("Q", 0) != 0)
    meta = meta->superClass();
  return meta->className();
}

void PrintWidgetCensus() {
  std::map<std::string, int> counts;
  for (const QWidget* widget : QApplication::allWidgets())
    ++counts[QtClassName(widget)];
  for (const auto& [name, count] : counts)
    std::printf("%d %s\n", count, name.c_str());
  std::fflush(stdout);
}

class ExitOnFirstPaint final : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = event->type() == QEvent::Paint ? qobject_cast<QWidget*>(watched) : nullptr;
    if (widget && widget->isWindow() && !leaving_) {
      leaving_ = true;
      if (std::getenv("ROD_WIDGET_CENSUS")) PrintWidgetCensus();
      // Queued, so that the rest of this paint pass (the children) completes first.
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
    }
    return false;
  }

private:
  bool leaving_ = false;
};

void InstallExitOnFirstPaint() {
  QCoreApplication::instance()->installEventFilter(new ExitOnFirstPaint);
}

} // namespace

// Runs as soon as the program's QApplication has been constructed.
Q_COREAPP_STARTUP_FUNCTION(InstallExitOnFirstPaint)
