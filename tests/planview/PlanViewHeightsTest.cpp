// A view whose rows are measured as they come into view and the rest in the background ends
// where a view laid out whole would be; its top row stays put meanwhile; a save stopped by its
// progress leaves no file.

#include "planview/PlanSamples.h"
#include "planview/PlanViewFixture.h"

#include <RodDisplay/planfigure/PlanPainting.h>
#include <RodDisplay/planfigure/PlanScene.h>

#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RodDisplay;

namespace {

// Turns the event loop until the view has measured every row.
void FinishMeasuring(PlanView& view) {
  while (view.rowsMeasured() < view.rowCount())
    QApplication::processEvents();
}

// The tops of the rows and the content's height, every row laid out at the view's width.
std::vector<int64_t> WholeLayoutTops(const PlanView& view, const CutPlan& plan) {
  const int width = view.rowRect(0).width();
  const PlanScene scene(
      plan, PlanStyle::FromPalette(view.palette(), view.font()),
      PlanSceneOptions{width, width, view.scaleMode(), view.showCutPositions(), true});
  std::vector<int64_t> tops{scene.header().height};
  for (const PatternGroup& group : GroupIdentical(plan))
    tops.push_back(tops.back() + scene.layoutRow(group).height);
  return tops;
}

struct Case {
  const char* name;
  CutPlan plan;
};

std::vector<Case> Cases() {
  std::mt19937 random(30);
  CutPlan staircases = SamplePlan();
  for (int i = 0; i < 300; ++i)
    staircases.patterns.push_back(
        {0, std::vector<PlanPiece>(size_t(1 + i % 39), PlanPiece{150, "Bead", {}}), 1});
  return {{"sample", SamplePlan()},
          {"random, 40", RandomPlan(random, 40)},
          {"random, 1500", RandomPlan(random, 1500)},
          {"staircases", staircases}};
}

TEST(PlanViewHeights, AfterResizeAndZoomTheRowsAreThoseOfAWholeLayout) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ShownView shown(c.plan, {900, 420});
    PlanView& view = *shown.view;
    const int rows = view.rowCount();
    view.setCurrentRow(rows / 2);
    for (const auto& [step, change] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"resize", [&] { view.resize(640, 500); }},
             {"zoom", [&] { view.zoomIn(); }},
             {"fit", [&] { view.fitToWidth(); }}}) {
      SCOPED_TRACE(step);
      change();
      QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 0);
      const std::vector<int64_t> whole = WholeLayoutTops(view, c.plan);
      // The rows in view are laid out at once, and the top one then stays where it is while
      // the others are measured.
      int top = 0;
      while (top + 1 < rows && view.rowRect(top).bottom() < 0)
        ++top;
      for (int r = top; r < rows && view.rowRect(r).top() < view.viewport()->height(); ++r)
        EXPECT_EQ(view.rowRect(r).height(), whole[size_t(r) + 1] - whole[size_t(r)]) << r;
      const QRect anchor = view.rowRect(top);
      int moved = 0;
      const auto watch = QObject::connect(&view, &PlanView::layoutProgress,
                                          [&] { moved += view.rowRect(top) != anchor; });
      FinishMeasuring(view);
      QObject::disconnect(watch);
      EXPECT_EQ(moved, 0);
      const int scroll = view.verticalScrollBar()->value();
      for (int r = 0; r < rows; ++r) {
        ASSERT_EQ(view.rowRect(r).top() + scroll, whole[size_t(r)]) << r;
        ASSERT_EQ(view.rowRect(r).height(), whole[size_t(r) + 1] - whole[size_t(r)]) << r;
      }
      EXPECT_EQ(view.verticalScrollBar()->maximum(),
                std::max<int64_t>(0, whole.back() - view.viewport()->height()));
      EXPECT_EQ(view.currentRow(), rows / 2);
    }
  }
}

TEST(PlanViewHeights, ASaveStoppedByItsProgressLeavesNoFile) {
  std::mt19937 random(7);
  ShownView shown(RandomPlan(random, 60));
  for (const char* name : {"plan.pdf", "plan.svg", "plan.png"}) {
    SCOPED_TRACE(name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    std::vector<int64_t> told;
    const bool saved = shown.view->savePlan(path, {}, [&](int64_t done, int64_t total) {
      told.push_back(done);
      EXPECT_GT(total, 0);
      return told.size() < 3;
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(told, (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(shown.view->lastError(), "Cannot write " + path + ": cancelled");
    EXPECT_TRUE(
        QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // Told to go on, the same save writes the file.
    EXPECT_TRUE(shown.view->savePlan(path, {}, [](int64_t, int64_t) { return true; }));
    EXPECT_TRUE(QFileInfo(path).size() > 0);
  }
}

} // namespace
