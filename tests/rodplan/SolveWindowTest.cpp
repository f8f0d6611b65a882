// rodplan's window solving an order in this process (offscreen): the solve runs off the
// window's thread with its progress in the status bar, its plan fills the view, and Cancel keeps
// the best plan so far.

#include <viewer/PlanWindow.h>
#include <viewer/SolveBar.h>
#include <viewer/SolveRunner.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

#include <functional>

namespace {

const QString Orders = QStringLiteral(ORDER_EXAMPLES_DIR);

// Runs the event loop until `done`, within a minute.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 60000)
    QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
  return done();
}

TEST(PlanWindowSolve, SolvesAnOrderWithItsProgressShownAndFillsTheView) {
  RodPlan::PlanWindow window;
  window.show();
  int progressed = 0;
  QObject::connect(window.solveRunner(), &RodPlan::SolveRunner::progressed,
                   [&progressed] { ++progressed; });
  QStringList problems{"not opened"};
  QObject::connect(&window, &RodPlan::PlanWindow::planOpened,
                   [&problems](const QString&, const QStringList& lines) { problems = lines; });
  ASSERT_TRUE(window.openPlan(Orders + "/workshop.json"));
  // The window goes on while the order is solved.
  EXPECT_TRUE(window.solveRunner()->isRunning());
  EXPECT_FALSE(window.solveBar()->isHidden());
  ASSERT_TRUE(WaitFor([&] { return problems.isEmpty(); })) << problems.join("\n").toStdString();
  EXPECT_GT(progressed, 0);
  EXPECT_EQ(window.solveBar()->figures(), "Best 12 rods, bound 12");
  EXPECT_EQ(window.solveBar()->progressBar()->value(), 1000);
  EXPECT_TRUE(window.solveBar()->isHidden());
  ASSERT_TRUE(window.view()->plan());
  EXPECT_EQ(window.view()->plan()->summary().rods, 12);
  EXPECT_EQ(window.view()->plan()->summary().pieces, 113);
  EXPECT_EQ(window.windowTitle(), "workshop.json - rodplan");
  EXPECT_EQ(window.statusBar()->currentMessage(), "Rods: 12 (lower bound 12: optimal)");
}

TEST(PlanWindowSolve, CancelKeepsTheBestPlanSoFar) {
  RodPlan::PlanWindow window;
  window.show();
  RodPlan::SolveRunner* runner = window.solveRunner();
  // Cancelled as soon as a plan is known, long before this order's search would end.
  QObject::connect(runner, &RodPlan::SolveRunner::progressed, &window, [&] {
    if (runner->progress().best && window.solveBar()->cancelButton()->isEnabled())
      window.solveBar()->cancelButton()->click();
  });
  bool finished = false;
  QObject::connect(runner, &RodPlan::SolveRunner::finished, [&finished] { finished = true; });
  ASSERT_TRUE(window.openPlan(QStringLiteral(SLOW_ORDER)));
  ASSERT_TRUE(WaitFor([&] { return finished; }));
  EXPECT_TRUE(runner->wasCancelled());
  EXPECT_EQ(runner->result().status, RodDisplay::SolveStatus::Stopped);
  ASSERT_TRUE(window.view()->plan());
  EXPECT_TRUE(window.view()->plan()->validate().empty());
  EXPECT_EQ(window.view()->plan()->summary().pieces, 160);
  EXPECT_EQ(window.view()->plan()->summary().rods, runner->result().rods);
  EXPECT_TRUE(window.statusBar()->currentMessage().startsWith("Cancelled: the best plan so far"))
      << window.statusBar()->currentMessage().toStdString();
}

} // namespace
