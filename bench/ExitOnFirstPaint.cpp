// Linked into a program, ends it as soon as its first window has been painted: the moment a user
// would see it. Whatever follows (the message loop, closing, tearing down) is not part of
// start-up, so the process leaves at once.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdlib>

namespace {

class ExitOnFirstPaint final : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = event->type() == QEvent::Paint ? qobject_cast<QWidget*>(watched) : nullptr;
    if (widget && widget->isWindow() && !leaving_) {
      leaving_ = true;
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
