// Linked into rodplan, ends it as soon as its plan view has painted a frame with rows: the moment
// a user sees the plan. It first prints "rows R patterns P" of what the view shows, so that a
// benchmark can check what was opened.

#include <RodDisplay/widgets/PlanView.h>

#include <QApplication>
#include <QEvent>

#include <cstdio>
#include <cstdlib>

namespace {

class ExitOnPlanFrame final : public QObject {
protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || leaving_) return false;
    auto* view = qobject_cast<RodDisplay::PlanView*>(watched->parent());
    if (!view || view->viewport() != watched || view->rowCount() == 0) return false;
    leaving_ = true;
    std::printf("rows %d patterns %zu\n", view->rowCount(), view->plan()->patterns.size());
    std::fflush(stdout);
    // Queued, so that this paint completes first.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { std::_Exit(0); }, Qt::QueuedConnection);
    return false;
  }

private:
  bool leaving_ = false;
};

void InstallExitOnPlanFrame() {
  QCoreApplication::instance()->installEventFilter(new ExitOnPlanFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallExitOnPlanFrame)
