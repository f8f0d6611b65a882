#pragma once
// Solves an order on a thread of its own, so that the window stays live: the progress (bound,
// best, time) and the result come back on the thread that made the runner, as signals. Cancel
// stops the search, which then returns its best plan so far.

#include <RodDisplay/optimiser/Optimiser.h>

#include <QObject>
#include <QThread>

#include <atomic>
#include <memory>

namespace RodPlan {

class SolveRunner : public QObject {
  Q_OBJECT

public:
  explicit SolveRunner(QObject* parent = nullptr);
  // Abandons a solve still running and waits for its thread.
  ~SolveRunner() override;

  // Starts solving the order, abandoning a solve still running (its result is never reported).
  void start(RodDisplay::CutOrder order, double timeLimitSeconds);
  // Asks the search to stop; finished follows with the best plan so far.
  void cancel();
  // Stops a solve still running without reporting it.
  void abandon();
  bool isRunning() const { return thread_ != nullptr; }

  // The order being solved, or last solved.
  const RodDisplay::CutOrder& order() const { return order_; }
  // The last progress reported for the solve now running.
  const RodDisplay::SolveProgress& progress() const { return progress_; }
  // The last solve's result, once finished was emitted.
  const RodDisplay::SolveResult& result() const { return result_; }
  // Whether Cancel ended the last solve.
  bool wasCancelled() const { return cancelled_; }

signals:
  void started();
  void progressed();
  void finished();

private:
  RodDisplay::CutOrder order_;
  RodDisplay::SolveProgress progress_;
  RodDisplay::SolveResult result_;
  std::unique_ptr<QThread> thread_;
  // Read by the solving thread, which is always waited for before the flag is set anew.
  std::atomic<bool> cancel_ = false;
  // Tells the reports of the solve now running from those of an abandoned one still queued.
  quint64 solve_ = 0;
  bool cancelled_ = false;
};

} // namespace RodPlan
