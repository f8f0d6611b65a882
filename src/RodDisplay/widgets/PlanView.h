#pragma once
// A cutting plan on the screen: one row a pattern (or a group of identical ones), each with its
// heading, its rod to scale with its pieces' lengths, trim, kerfs and offcut, under a summary
// and a legend of the parts. Rows are laid out and drawn only while in view, from a small cache,
// so a plan of any size costs a few integers a row. A row's height is guessed until the row is
// laid out; the rows out of view are measured a slice at a time from the event loop, the top row
// kept in place, so that a new plan, width or zoom costs what the rows in view cost. It follows
// the palette, the application font and the screen's pixel ratio; bad input is refused with
// errorOccurred, and no exception leaves a public function or an event.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plan/PlanGroups.h>
#include <RodDisplay/planfigure/PlanLayout.h>
#include <RodDisplay/planfigure/PlanOptions.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace RodDisplay {

class PlanViewPrivate;
// The plan's summary and parts' colours, as the plan figure's scenes take them.
struct PlanTotals;

// A plan with what a view takes from the whole of it: its problems, its rows and its totals.
// Made by PreparePlan on any thread, so that a window can make it where it reads the file.
struct PreparedPlan {
  std::shared_ptr<const CutPlan> plan;
  std::vector<PlanProblem> problems;
  bool groupIdentical = true;
  std::vector<PatternGroup> groups;
  // Null when there are problems.
  std::shared_ptr<const PlanTotals> totals;
};

// Validates the plan, groups its rows and sums its totals, the grouping beside the others on a
// thread of its own. The plan must not change meanwhile.
PreparedPlan PreparePlan(std::shared_ptr<const CutPlan> plan, bool groupIdentical);

class PlanView : public QAbstractScrollArea {
  Q_OBJECT
  Q_PROPERTY(
      bool groupIdentical READ groupIdentical WRITE setGroupIdentical NOTIFY groupIdenticalChanged)
  Q_PROPERTY(bool showCutPositions READ showCutPositions WRITE setShowCutPositions NOTIFY
                 showCutPositionsChanged)
  Q_PROPERTY(ScaleMode scaleMode READ scaleMode WRITE setScaleMode NOTIFY scaleModeChanged)
  Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
  Q_PROPERTY(int currentRow READ currentRow WRITE setCurrentRow NOTIFY selectionChanged)

public:
  // The plan's one scale enum (PlanOptions.h), under the name the view has always given it.
  using ScaleMode = PlanScale;

  explicit PlanView(QWidget* parent = nullptr);
  ~PlanView() override;

  // Shows the plan if it is valid and returns true; otherwise emits errorOccurred with its
  // problems, one a line, keeps what was shown and returns false. The first form copies the
  // plan, the second shares it (it must not change while shown).
  bool setPlan(const CutPlan& plan);
  bool setPlan(std::shared_ptr<const CutPlan> plan);
  // The same from a plan prepared before (grouped again if the view groups otherwise).
  bool setPlan(PreparedPlan prepared);
  // Null until a plan is shown.
  const CutPlan* plan() const;

  // Rows shown: one a group of identical patterns, or one a pattern.
  int rowCount() const;
  // The rows, from the first, whose heights are measured at the view's width; the others have
  // heights guessed until the view measures them, a slice at a time from the event loop (and
  // those in view at once). rowCount() when every height is exact.
  int rowsMeasured() const;
  // The first pattern (from 0) that the row shows, or -1.
  int rowPattern(int row) const;
  // The row that shows the pattern, or -1.
  int rowOfPattern(int pattern) const;
  // The row's place in the viewport's coordinates.
  QRect rowRect(int row) const;
  // The row under a viewport point, or -1; the header is not a row.
  int rowAt(QPoint point) const;
  // Where everything of the row lies, in the row's own pixels (its top left at rowRect's); null
  // for a row that does not exist. Valid until the view next lays out or draws.
  const RowLayout* rowLayout(int row) const;
  // What assistive technology reads for the row.
  QString rowDescription(int row) const;
  // The text of the tooltip at a point of the viewport; empty where there is none.
  QString toolTipAt(QPoint point) const;

  bool groupIdentical() const;
  void setGroupIdentical(bool group);
  bool showCutPositions() const;
  void setShowCutPositions(bool show);
  ScaleMode scaleMode() const;
  void setScaleMode(ScaleMode mode);
  // 1 fits the width; above that the rows grow wider than the view and scroll sideways.
  double zoom() const;
  void setZoom(double zoom);

  // The selected row, or -1; setting it scrolls it into view.
  int currentRow() const;
  void setCurrentRow(int row);

  // Called as a save or print goes with what is done (rows of a picture, pages of a PDF, the
  // sheets or the labels) and how much there is in all; returning false stops it.
  using PageProgress = std::function<bool(int64_t done, int64_t total)>;

  // Writes what options.paper names through a temporary file: the plan (or one row) to a PDF, SVG
  // or PNG by the path's extension, or its cutting sheets (A4) or labels (options.labelLayout's
  // paper) to a PDF. False, with errorOccurred and lastError, when it cannot; when progress
  // stops it, false with "Cannot write <path>: cancelled" and no file.
  bool savePlan(const QString& path, const PlanSaveOptions& options = {});
  // The same, calling `progress` as it writes.
  bool savePlan(const QString& path, const PlanSaveOptions& options, const PageProgress& progress);
  // Prints the plan's pages, as the PDF has them.
  bool print(QPrinter& printer, bool cutList = true);
  // The same with progress after each page; false from `progress` aborts the print job.
  bool print(QPrinter& printer, bool cutList, const PageProgress& progress);
  // Prints what options.paper names: the plan's pages as above, the cutting sheets on the
  // printer's pages, or the labels on the paper of options.labelLayout, which the printer is set
  // to. A stop by progress aborts the print run.
  bool print(QPrinter& printer, const PlanSaveOptions& options, const PageProgress& progress = {});
  QString lastError() const;

  // Paints what the viewport shows, as the paint event does.
  void renderViewport(QPainter& painter);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

public slots:
  void zoomIn();
  void zoomOut();
  void fitToWidth();
  // Asks for a file and saves the plan there.
  void savePlanAs();
  // Asks for a printer and prints.
  void printWithDialog();

signals:
  void patternClicked(int pattern);
  void pieceClicked(int pattern, int piece);
  void selectionChanged(int row);
  void errorOccurred(const QString& message);
  // The rows measured of all (rowsMeasured()), after each slice of the background measure and
  // once more when a new plan or width starts it again.
  void layoutProgress(int measured, int rows);
  void groupIdenticalChanged(bool group);
  void showCutPositionsChanged(bool show);
  void scaleModeChanged(ScaleMode mode);
  void zoomChanged(double zoom);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  bool showPlan(PreparedPlan prepared);
  // Groups the rows again and lays them all out: after the plan or the grouping changed.
  void regroup();
  // A new scene for the width, font and options: the rows in view laid out at once, the other
  // rows measured again in the background.
  void relayout();
  // Starts measuring every row anew: those around the view now, the others in the background.
  void remeasure();
  // One slice of the background measure.
  void measureSlice();
  // The row's top in the content, the header above the first row; contentTop(rowCount()) is the
  // content's height.
  int64_t contentTop(int row) const;
  // Returns the change of the row's height; raises EIntOverflow past a scroll bar's range.
  int64_t setRowHeight(int row, int32_t height);
  // Lays the row out (into the cache) and keeps its height.
  int64_t measureRow(int row);
  // Measures the rows in view and a page either side; returns the first row from the top one
  // down whose height changed, or INT_MAX.
  int measureAround();
  // The row at the viewport's top (rowCount() below the last).
  int anchorRow() const;
  // Runs `change`, which changes heights and returns the first changed row from the top one
  // down, and moves the scroll bar so that the top row stays where it was on the screen.
  template <class Change> void anchored(Change&& change);
  void updateScrollBars();
  // The row's layout, from the cache or laid out now.
  const RowLayout& row(int index) const;
  int contentWidth() const;
  // The piece (or -1, or -2 for the offcut) under a point of the row.
  int pieceAt(const RowLayout& row, QPoint inRow) const;
  void report(const QString& message);
  // The cutting sheets or labels, which savePlan and print hand on to.
  bool savePaper(const QString& path, const PlanSaveOptions& options, const PageProgress& progress);
  bool printPaper(QPrinter& printer, const PlanSaveOptions& options, const PageProgress& progress);
  // Runs the action; reports what it raised, as the rod view words it, and returns false then.
  template <class Action> bool guard(Action&& action);
  void showMenu(QPoint global);
  void scrollToRow(int row);
  // Paints the part of the viewport inside `area`: the header and the rows it meets.
  void paintArea(QPainter& painter, const QRect& area);

  Q_DECLARE_PRIVATE(PlanView)
  const std::unique_ptr<PlanViewPrivate> d_ptr;
};

} // namespace RodDisplay
