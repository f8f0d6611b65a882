#pragma once
// A cutting plan on the screen: one row a pattern (or a group of identical ones), each with its
// heading, its rod to scale with its pieces' lengths, trim, kerfs and offcut, under a summary
// and a legend of the parts. Rows are laid out and drawn only while in view, from a small cache,
// so a plan of any size costs a few integers a row. It follows the palette, the application font
// and the screen's pixel ratio; bad input is refused with errorOccurred, and no exception leaves
// a public function or an event.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plan/PlanGroups.h>
#include <RodDisplay/planfigure/PlanLayout.h>
#include <RodDisplay/planfigure/PlanOptions.h>

#include <QAbstractScrollArea>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;

namespace RodDisplay {

class PlanViewPrivate;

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
  // Null until a plan is shown.
  const CutPlan* plan() const;

  // Rows shown: one a group of identical patterns, or one a pattern.
  int rowCount() const;
  // The first pattern (from 0) that the row shows, or -1.
  int rowPattern(int row) const;
  // The row that shows the pattern, or -1.
  int rowOfPattern(int pattern) const;
  // The row's place in the viewport's coordinates.
  QRect rowRect(int row) const;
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

  // Called after each page of the cutting sheets or the labels with the pages done and the pages
  // in all; returning false stops.
  using PageProgress = std::function<bool(int done, int pages)>;

  // Writes what options.paper names through a temporary file: the plan (or one row) to a PDF, SVG
  // or PNG by the path's extension, or its cutting sheets (A4) or labels (options.labelLayout's
  // paper) to a PDF. False, with errorOccurred and lastError, when it cannot; false with no
  // error, and no file, when progress stopped it.
  bool savePlan(const QString& path, const PlanSaveOptions& options = {});
  bool savePlan(const QString& path, const PlanSaveOptions& options, const PageProgress& progress);
  // Prints the plan's pages, as the PDF has them.
  bool print(QPrinter& printer, bool cutList = true);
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
  bool showPlan(std::shared_ptr<const CutPlan> plan);
  // Groups the rows again and lays them all out: after the plan or the grouping changed.
  void regroup();
  // Lays every row out again for the width, font and options: their heights and tops.
  void relayout();
  void updateScrollBars();
  // The row's layout, from the cache or laid out now.
  const RowLayout& row(int index) const;
  // The row under a viewport point, or -1; the header is not a row.
  int rowAt(QPoint point) const;
  int contentWidth() const;
  // The piece (or -1, or -2 for the offcut) under a point of the row.
  int pieceAt(const RowLayout& row, QPoint inRow) const;
  void report(const QString& message);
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
