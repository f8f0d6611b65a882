#include "SolveRunner.h"

#include <exception>

namespace RodPlan {

SolveRunner::SolveRunner(QObject* parent) : QObject(parent) {}

SolveRunner::~SolveRunner() {
  abandon();
}

void SolveRunner::start(RodDisplay::CutOrder order, double timeLimitSeconds) {
  abandon();
  order_ = std::move(order);
  progress_ = {};
  cancelled_ = false;
  cancel_ = false;
  const quint64 solve = ++solve_;
  // The thread posts its reports to this object's thread; one of an abandoned solve is dropped
  // there. This object waits for the thread before it goes, so the posts always find it.
  thread_.reset(QThread::create([this, solve, order = order_, timeLimitSeconds] {
    RodDisplay::SolveOptions options;
    options.timeLimitSeconds = timeLimitSeconds;
    options.cancel = &cancel_;
    options.progress = [this, solve](const RodDisplay::SolveProgress& progress) {
      QMetaObject::invokeMethod(
          this,
          [this, solve, progress] {
            if (solve != solve_) return;
            progress_ = progress;
            emit progressed();
          },
          Qt::QueuedConnection);
    };
    RodDisplay::SolveResult result;
    try {
      result = RodDisplay::Solve(order, options);
    } catch (const std::exception& error) {
      // Out of memory, or sums past the integer range: no plan, and why.
      result = {};
      result.reasons = {error.what()};
    }
    QMetaObject::invokeMethod(
        this,
        [this, solve, result = std::move(result)]() mutable {
          if (solve != solve_) return;
          thread_->wait();
          thread_.reset();
          result_ = std::move(result);
          emit finished();
        },
        Qt::QueuedConnection);
  }));
  thread_->start();
  emit started();
}

void SolveRunner::cancel() {
  if (!isRunning()) return;
  cancelled_ = true;
  cancel_ = true;
}

void SolveRunner::abandon() {
  if (!thread_) return;
  cancel_ = true;
  thread_->wait();
  thread_.reset();
  // Reports of the abandoned solve still queued are dropped.
  ++solve_;
}

} // namespace RodPlan
