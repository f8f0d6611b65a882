#include <RodDisplay/widgets/PlanView.h>

#include <RodDisplay/planfigure/PlanOutput.h>
#include <RodDisplay/planfigure/PlanScene.h>
#include <RodDisplay/planfigure/PlanText.h>
#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/widgets/EdgeGuard.h>
#include <RodDisplay/widgets/PlanAccessible.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>

namespace RodDisplay {

namespace {

constexpr double kMinZoom = 1;
constexpr double kMaxZoom = 16;
constexpr double kZoomStep = 1.25;
// Rows kept laid out and drawn beyond those in view: enough for a page of scrolling either way.
constexpr size_t kCachedRows = 48;

} // namespace

// The scene of the plan at the view's font, palette and width, with the rows laid out last: made
// again when any of them changes.
struct PlanCache {
  PlanCache(const CutPlan& plan, const QFont& font, const QPalette& palette, int width,
            PlanScale scale, bool cutPositions)
      : scene(plan, PlanStyle::FromPalette(palette, font),
              PlanSceneOptions{width, width, scale, cutPositions, true}) {
    // Held in place, so that a row handed out stays where it is until its slot is taken.
    rows.reserve(kCachedRows);
    shown.reserve(kCachedRows);
    used.reserve(kCachedRows);
  }

  PlanScene scene;
  // The rows laid out last, at most kCachedRows: for each slot the row it holds and when it was
  // last asked for. A new row takes the slot used least recently.
  std::vector<RowLayout> rows;
  std::vector<int> shown;
  std::vector<uint64_t> used;
  uint64_t clock = 0;
};

class PlanViewPrivate {
public:
  std::shared_ptr<const CutPlan> plan;
  std::vector<PatternGroup> groups;
  // The top of every row in the content and, last, the content's height; the header above the
  // first.
  std::vector<int32_t> rowTops;
  std::unique_ptr<PlanCache> cache;
  int current = -1;
  bool groupIdentical = true;
  bool showCutPositions = true;
  PlanScale scaleMode = PlanScale::Common;
  double zoom = 1;
  QString lastError;
};

PlanView::PlanView(QWidget* parent)
    : QAbstractScrollArea(parent), d_ptr(std::make_unique<PlanViewPrivate>()) {
  InstallPlanAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(false);
  // Every pixel is painted, so a scroll moves the pixels in view instead of painting them anew.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  setAccessibleName(QStringLiteral("Cutting plan"));
}

PlanView::~PlanView() = default;

template <class Action> bool PlanView::guard(Action&& action) {
  if (const std::optional<QString> failure = Guarded(std::forward<Action>(action))) {
    report(*failure);
    return false;
  }
  return true;
}

bool PlanView::setPlan(const CutPlan& plan) {
  bool shown = false;
  return guard([&] { shown = showPlan(std::make_shared<const CutPlan>(plan)); }) && shown;
}

bool PlanView::setPlan(std::shared_ptr<const CutPlan> plan) {
  if (!plan) {
    report(QStringLiteral("No plan"));
    return false;
  }
  bool shown = false;
  return guard([&] { shown = showPlan(std::move(plan)); }) && shown;
}

const CutPlan* PlanView::plan() const {
  return d_ptr->plan.get();
}

int PlanView::rowCount() const {
  return static_cast<int>(d_ptr->groups.size());
}

bool PlanView::showPlan(std::shared_ptr<const CutPlan> plan) {
  const std::vector<PlanProblem> problems = plan->validate();
  if (!problems.empty()) {
    QStringList lines;
    for (const PlanProblem& problem : problems)
      lines << PlanString(problem.message);
    report(lines.join(u'\n'));
    return false;
  }
  // Everything that can fail is done before the shown plan is replaced.
  std::vector<PatternGroup> groups =
      d_ptr->groupIdentical ? GroupIdentical(*plan) : GroupEach(*plan);
  auto cache = std::make_unique<PlanCache>(*plan, font(), palette(), contentWidth(),
                                           d_ptr->scaleMode, d_ptr->showCutPositions);
  d_ptr->plan = std::move(plan);
  d_ptr->groups = std::move(groups);
  d_ptr->cache = std::move(cache);
  d_ptr->current = -1;
  relayout();
  PlanAccessibilityReset(*this);
  emit selectionChanged(-1);
  return true;
}

void PlanView::report(const QString& message) {
  d_ptr->lastError = message;
  emit errorOccurred(message);
}

int PlanView::contentWidth() const {
  return std::max(200, static_cast<int>(std::lround(viewport()->width() * d_ptr->zoom)));
}

void PlanView::regroup() {
  if (!d_ptr->plan) return;
  d_ptr->groups = d_ptr->groupIdentical ? GroupIdentical(*d_ptr->plan) : GroupEach(*d_ptr->plan);
  d_ptr->current = -1;
  relayout();
  PlanAccessibilityReset(*this);
  emit selectionChanged(-1);
}

void PlanView::relayout() {
  if (!d_ptr->plan) return;
  d_ptr->cache = std::make_unique<PlanCache>(*d_ptr->plan, font(), palette(), contentWidth(),
                                             d_ptr->scaleMode, d_ptr->showCutPositions);
  d_ptr->rowTops.assign(d_ptr->groups.size() + 1, 0);
  int64_t top = d_ptr->cache->scene.header().height;
  for (size_t i = 0; i < d_ptr->groups.size(); ++i) {
    d_ptr->rowTops[i] = static_cast<int32_t>(top);
    top += d_ptr->cache->scene.layoutRow(d_ptr->groups[i]).height;
    // A scroll bar's range is an int.
    if (top > INT32_MAX / 2) throw EIntOverflow();
  }
  d_ptr->rowTops[d_ptr->groups.size()] = static_cast<int32_t>(top);
  updateScrollBars();
  viewport()->update();
}

void PlanView::updateScrollBars() {
  const int height = d_ptr->rowTops.empty() ? 0 : d_ptr->rowTops.back();
  verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(std::max(20, fontMetrics().height() * 2));
  horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(20);
}

const RowLayout& PlanView::row(int index) const {
  PlanCache& cache = *d_ptr->cache;
  const auto kept = std::find(cache.shown.begin(), cache.shown.end(), index);
  const auto slot = static_cast<size_t>(kept - cache.shown.begin());
  if (kept != cache.shown.end()) {
    cache.used[slot] = ++cache.clock;
    return cache.rows[slot];
  }
  if (cache.rows.size() < kCachedRows) {
    cache.rows.push_back(cache.scene.layoutRow(d_ptr->groups[static_cast<size_t>(index)]));
    cache.shown.push_back(index);
    cache.used.push_back(++cache.clock);
    return cache.rows.back();
  }
  const auto oldest = static_cast<size_t>(std::min_element(cache.used.begin(), cache.used.end()) -
                                          cache.used.begin());
  // The slot holds no row until the new one is laid out: one that throws leaves it empty.
  cache.shown[oldest] = -1;
  cache.scene.layoutRowOver(cache.rows[oldest], d_ptr->groups[static_cast<size_t>(index)]);
  cache.shown[oldest] = index;
  cache.used[oldest] = ++cache.clock;
  return cache.rows[oldest];
}

void PlanView::renderViewport(QPainter& painter) {
  paintArea(painter, viewport()->rect());
}

void PlanView::paintArea(QPainter& painter, const QRect& area) {
  const QColor base = palette().color(QPalette::Base);
  if (!d_ptr->plan || !d_ptr->cache) {
    painter.fillRect(area, base);
    return;
  }
  const int dx = horizontalScrollBar()->value();
  const int dy = verticalScrollBar()->value();
  const int width = d_ptr->cache->scene.frame().contentWidth;
  // Rows reaching outside the area are painted whole: the paint event's region, or the picture
  // painted into, bounds them.
  if (dy + area.top() < d_ptr->cache->scene.header().height) {
    painter.save();
    painter.translate(-dx, -dy);
    d_ptr->cache->scene.paintHeader(painter);
    painter.restore();
  }
  const auto first =
      std::upper_bound(d_ptr->rowTops.begin(), d_ptr->rowTops.end() - 1, dy + area.top());
  int index = static_cast<int>(std::max<ptrdiff_t>(0, first - d_ptr->rowTops.begin() - 1));
  for (; index < rowCount() && d_ptr->rowTops[static_cast<size_t>(index)] < dy + area.bottom() + 1;
       ++index) {
    const int top = d_ptr->rowTops[static_cast<size_t>(index)] - dy;
    const int height =
        d_ptr->rowTops[static_cast<size_t>(index) + 1] - d_ptr->rowTops[static_cast<size_t>(index)];
    painter.save();
    painter.translate(-dx, top);
    d_ptr->cache->scene.paintRow(painter, d_ptr->groups[static_cast<size_t>(index)], row(index));
    painter.restore();
    if (index == d_ptr->current) {
      // A frame only: the pieces keep the legend's colours.
      const QRect box(-dx, top, width, height - d_ptr->cache->scene.metrics().rowGap / 2);
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
      painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
  }
  const int bottom = d_ptr->rowTops.back() - dy;
  if (bottom <= area.bottom())
    painter.fillRect(QRect(area.left(), bottom, area.width(), area.bottom() + 1 - bottom), base);
  if (width - dx <= area.right())
    painter.fillRect(QRect(width - dx, area.top(), area.right() + 1 - width + dx, area.height()),
                     base);
}

void PlanView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  if (const auto failure = Guarded([&] { paintArea(painter, event->rect()); }))
    qWarning("PlanView: cannot draw: %s", qUtf8Printable(*failure));
}

void PlanView::resizeEvent(QResizeEvent*) {
  if (const auto failure = Guarded([&] {
        if (d_ptr->plan && d_ptr->cache &&
            d_ptr->cache->scene.frame().contentWidth != contentWidth())
          relayout();
        else
          updateScrollBars();
      }))
    qWarning("PlanView: cannot lay out: %s", qUtf8Printable(*failure));
}

void PlanView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  switch (event->type()) {
  case QEvent::PaletteChange:
  case QEvent::FontChange:
  case QEvent::StyleChange:
  case QEvent::ApplicationFontChange:
    if (const auto failure = Guarded([&] { relayout(); }))
      qWarning("PlanView: cannot lay out: %s", qUtf8Printable(*failure));
    break;
  default:
    break;
  }
}

bool PlanView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  // toolTipAt guards itself; showing the text runs Qt's code alone.
  auto* help = static_cast<QHelpEvent*>(event);
  const QString text = toolTipAt(help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, viewport());
  }
  return true;
}

// What is still in view moves with the content and only what comes into view is painted.
void PlanView::scrollContentsBy(int dx, int dy) {
  viewport()->scroll(dx, dy);
}

int PlanView::rowAt(QPoint point) const {
  if (!d_ptr->plan || d_ptr->rowTops.empty()) return -1;
  const int y = point.y() + verticalScrollBar()->value();
  if (y < d_ptr->rowTops.front() || y >= d_ptr->rowTops.back()) return -1;
  const auto after = std::upper_bound(d_ptr->rowTops.begin(), d_ptr->rowTops.end(), y);
  return static_cast<int>(after - d_ptr->rowTops.begin()) - 1;
}

int PlanView::pieceAt(const RowLayout& layout, QPoint p) const {
  for (const PlanLabel& label : layout.labels)
    if (label.box.contains(p)) return label.piece;
  if (p.y() < layout.bodyTop || p.y() > layout.bodyBottom) return -3;
  for (size_t i = 0; i < layout.pieceFrom.size(); ++i)
    if (p.x() >= std::floor(layout.pieceFrom[i]) && p.x() < std::ceil(layout.pieceTo[i]))
      return static_cast<int>(i);
  if (layout.offcutTo > layout.offcutFrom && p.x() >= layout.offcutFrom && p.x() < layout.offcutTo)
    return -1;
  return -3;
}

QString PlanView::toolTipAt(QPoint point) const {
  QString text;
  const auto failure = Guarded([&] {
    const int index = rowAt(point);
    if (index < 0) return;
    const QPoint inRow(point.x() + horizontalScrollBar()->value(),
                       point.y() + verticalScrollBar()->value() -
                           d_ptr->rowTops[static_cast<size_t>(index)]);
    const int piece = pieceAt(row(index), inRow);
    const size_t pattern = d_ptr->groups[static_cast<size_t>(index)].first;
    if (piece >= 0) text = DescribePlanPiece(*d_ptr->plan, pattern, static_cast<size_t>(piece));
    if (piece == -1) text = DescribeOffcut(*d_ptr->plan, pattern);
  });
  if (failure) qWarning("PlanView: %s", qUtf8Printable(*failure));
  return text;
}

bool PlanView::groupIdentical() const {
  return d_ptr->groupIdentical;
}

bool PlanView::showCutPositions() const {
  return d_ptr->showCutPositions;
}

PlanView::ScaleMode PlanView::scaleMode() const {
  return d_ptr->scaleMode;
}

double PlanView::zoom() const {
  return d_ptr->zoom;
}

int PlanView::currentRow() const {
  return d_ptr->current;
}

QString PlanView::lastError() const {
  return d_ptr->lastError;
}

int PlanView::rowPattern(int r) const {
  if (r < 0 || r >= rowCount()) return -1;
  return static_cast<int>(d_ptr->groups[static_cast<size_t>(r)].first);
}

int PlanView::rowOfPattern(int pattern) const {
  if (!d_ptr->plan || pattern < 0 || static_cast<size_t>(pattern) >= d_ptr->plan->patterns.size())
    return -1;
  // A pattern grouped with an earlier identical one is shown by that one's row.
  const PlanPattern& wanted = d_ptr->plan->patterns[static_cast<size_t>(pattern)];
  for (int r = 0; r < rowCount(); ++r) {
    const size_t first = d_ptr->groups[static_cast<size_t>(r)].first;
    if (static_cast<int>(first) == pattern ||
        (d_ptr->groupIdentical && IdenticalPatterns(d_ptr->plan->patterns[first], wanted)))
      return r;
  }
  return -1;
}

QRect PlanView::rowRect(int r) const {
  if (r < 0 || r >= rowCount()) return {};
  const int top = d_ptr->rowTops[static_cast<size_t>(r)] - verticalScrollBar()->value();
  const int height =
      d_ptr->rowTops[static_cast<size_t>(r) + 1] - d_ptr->rowTops[static_cast<size_t>(r)];
  return QRect(-horizontalScrollBar()->value(), top, contentWidth(), height);
}

const RowLayout* PlanView::rowLayout(int r) const {
  if (r < 0 || r >= rowCount()) return nullptr;
  const RowLayout* layout = nullptr;
  if (const auto failure = Guarded([&] { layout = &row(r); }))
    qWarning("PlanView: %s", qUtf8Printable(*failure));
  return layout;
}

QString PlanView::rowDescription(int r) const {
  if (r < 0 || r >= rowCount()) return {};
  QString description;
  if (const auto failure = Guarded([&] {
        description = DescribePattern(*d_ptr->plan, d_ptr->groups[static_cast<size_t>(r)]);
      }))
    return *failure;
  return description;
}

void PlanView::setGroupIdentical(bool group) {
  if (group == d_ptr->groupIdentical) return;
  d_ptr->groupIdentical = group;
  guard([&] { regroup(); });
  emit groupIdenticalChanged(group);
}

void PlanView::setShowCutPositions(bool show) {
  if (show == d_ptr->showCutPositions) return;
  d_ptr->showCutPositions = show;
  guard([&] { relayout(); });
  emit showCutPositionsChanged(show);
}

void PlanView::setScaleMode(ScaleMode mode) {
  if (mode == d_ptr->scaleMode) return;
  d_ptr->scaleMode = mode;
  guard([&] { relayout(); });
  emit scaleModeChanged(mode);
}

void PlanView::setZoom(double zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (zoom == d_ptr->zoom) return;
  // The point in the middle of the view stays where it is.
  const double middle =
      (horizontalScrollBar()->value() + viewport()->width() / 2.0) / std::max(1, contentWidth());
  d_ptr->zoom = zoom;
  guard([&] { relayout(); });
  horizontalScrollBar()->setValue(
      static_cast<int>(std::lround(middle * contentWidth() - viewport()->width() / 2.0)));
  emit zoomChanged(d_ptr->zoom);
}

void PlanView::zoomIn() {
  setZoom(d_ptr->zoom * kZoomStep);
}
void PlanView::zoomOut() {
  setZoom(d_ptr->zoom / kZoomStep);
}
void PlanView::fitToWidth() {
  setZoom(1);
}

void PlanView::setCurrentRow(int r) {
  if (r < -1 || r >= rowCount()) r = -1;
  if (r == d_ptr->current) return;
  d_ptr->current = r;
  if (r >= 0) scrollToRow(r);
  viewport()->update();
  PlanAccessibilityFocus(*this, r);
  emit selectionChanged(r);
}

void PlanView::scrollToRow(int r) {
  const int top = d_ptr->rowTops[static_cast<size_t>(r)];
  const int bottom = d_ptr->rowTops[static_cast<size_t>(r) + 1];
  QScrollBar* bar = verticalScrollBar();
  if (top < bar->value())
    bar->setValue(top);
  else if (bottom > bar->value() + viewport()->height())
    bar->setValue(std::min(top, bottom - viewport()->height()));
}

void PlanView::keyPressEvent(QKeyEvent* event) {
  const int rows = rowCount();
  if (event->modifiers() & Qt::ControlModifier) {
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      zoomIn();
      return;
    case Qt::Key_Minus:
      zoomOut();
      return;
    case Qt::Key_0:
      fitToWidth();
      return;
    default:
      break;
    }
  }
  if (rows == 0) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  // A page is as many rows as fit in the view below the current one.
  auto pageFrom = [&](int from, int direction) {
    const int start = d_ptr->rowTops[static_cast<size_t>(std::max(from, 0))];
    int r = std::max(from, 0);
    while (r + direction >= 0 && r + direction < rows &&
           std::abs(d_ptr->rowTops[static_cast<size_t>(r + direction)] - start) <
               viewport()->height())
      r += direction;
    return r == from ? std::clamp(from + direction, 0, rows - 1) : r;
  };
  switch (event->key()) {
  case Qt::Key_Down:
    setCurrentRow(std::min(d_ptr->current + 1, rows - 1));
    return;
  case Qt::Key_Up:
    setCurrentRow(d_ptr->current < 0 ? 0 : std::max(d_ptr->current - 1, 0));
    return;
  case Qt::Key_PageDown:
    setCurrentRow(pageFrom(d_ptr->current, 1));
    return;
  case Qt::Key_PageUp:
    setCurrentRow(pageFrom(d_ptr->current, -1));
    return;
  case Qt::Key_Home:
    setCurrentRow(0);
    return;
  case Qt::Key_End:
    setCurrentRow(rows - 1);
    return;
  case Qt::Key_Menu: {
    const QRect box = d_ptr->current >= 0 ? rowRect(d_ptr->current) : viewport()->rect();
    showMenu(viewport()->mapToGlobal(box.topLeft() + QPoint(20, 20)));
    return;
  }
  default:
    QAbstractScrollArea::keyPressEvent(event);
  }
}

void PlanView::mousePressEvent(QMouseEvent* event) {
  if (const auto failure = Guarded([&] {
        const int r = rowAt(event->position().toPoint());
        if (r < 0 || event->button() != Qt::LeftButton) {
          QAbstractScrollArea::mousePressEvent(event);
          return;
        }
        setCurrentRow(r);
        const int pattern = rowPattern(r);
        emit patternClicked(pattern);
        const QPoint inRow(event->position().toPoint().x() + horizontalScrollBar()->value(),
                           event->position().toPoint().y() + verticalScrollBar()->value() -
                               d_ptr->rowTops[static_cast<size_t>(r)]);
        const int piece = pieceAt(row(r), inRow);
        if (piece >= 0) emit pieceClicked(pattern, piece);
      }))
    qWarning("PlanView: %s", qUtf8Printable(*failure));
}

void PlanView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    const int steps = event->angleDelta().y();
    if (steps > 0)
      zoomIn();
    else if (steps < 0)
      zoomOut();
    event->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(event);
}

void PlanView::contextMenuEvent(QContextMenuEvent* event) {
  showMenu(event->globalPos());
}

void PlanView::showMenu(QPoint global) {
  QMenu menu(this);
  menu.addAction(QStringLiteral("Copy picture"), this, [this] {
    // The selected row as the screen shows it, or the whole view.
    const QRect area = d_ptr->current >= 0 ? rowRect(d_ptr->current) : viewport()->rect();
    QApplication::clipboard()->setImage(viewport()->grab(area).toImage());
  });
  menu.addAction(QStringLiteral("Save plan as..."), this, &PlanView::savePlanAs);
  menu.addAction(QStringLiteral("Print..."), this, &PlanView::printWithDialog);
  menu.addSeparator();
  menu.addAction(QStringLiteral("Zoom in"), QKeySequence::ZoomIn, this, &PlanView::zoomIn);
  menu.addAction(QStringLiteral("Zoom out"), QKeySequence::ZoomOut, this, &PlanView::zoomOut);
  menu.addAction(QStringLiteral("Fit to width"), this, &PlanView::fitToWidth);
  menu.addSeparator();
  QAction* group = menu.addAction(QStringLiteral("Group identical patterns"));
  group->setCheckable(true);
  group->setChecked(d_ptr->groupIdentical);
  connect(group, &QAction::toggled, this, &PlanView::setGroupIdentical);
  QAction* cuts = menu.addAction(QStringLiteral("Show cut positions"));
  cuts->setCheckable(true);
  cuts->setChecked(d_ptr->showCutPositions);
  connect(cuts, &QAction::toggled, this, &PlanView::setShowCutPositions);
  QAction* fit = menu.addAction(QStringLiteral("Fit each rod to the width"));
  fit->setCheckable(true);
  fit->setChecked(d_ptr->scaleMode == ScaleMode::FitEach);
  connect(fit, &QAction::toggled, this,
          [this](bool on) { setScaleMode(on ? ScaleMode::FitEach : ScaleMode::Common); });
  menu.exec(global);
}

bool PlanView::savePlan(const QString& path, const PlanSaveOptions& options) {
  if (options.paper != PlanPaper::Plan) return savePlan(path, options, {});
  if (!d_ptr->plan) {
    report(QStringLiteral("Cannot write %1: no plan is shown").arg(path));
    return false;
  }
  return guard([&] { WritePlan(*d_ptr->plan, d_ptr->groups, path, font(), options); });
}

bool PlanView::print(QPrinter& printer, bool cutList) {
  if (!d_ptr->plan) {
    report(QStringLiteral("Cannot print: no plan is shown"));
    return false;
  }
  bool painted = false;
  const bool done = guard([&] {
    // The pages are laid out in screen pixels, 96 to the inch, as the PDF has them: the printer
    // takes that as its resolution, so that text and lines keep the sizes they have there.
    printer.setResolution(96);
    painted = PaintPlanPages(printer, *d_ptr->plan, d_ptr->groups, font(), cutList, "Cannot print");
  });
  if (done && !painted) report(QStringLiteral("Cannot print: the printer cannot be painted on"));
  return done && painted;
}

void PlanView::savePlanAs() {
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save plan as"), QString(),
      QStringLiteral("PDF (*.pdf);;SVG picture (*.svg);;PNG picture (*.png)"));
  if (path.isEmpty()) return;
  PlanSaveOptions options;
  options.scale = d_ptr->scaleMode;
  options.cutPositions = d_ptr->showCutPositions;
  options.pngScale = devicePixelRatioF();
  savePlan(path, options);
}

void PlanView::printWithDialog() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  print(printer);
}

QSize PlanView::sizeHint() const {
  return {800, 600};
}

QSize PlanView::minimumSizeHint() const {
  const int line = fontMetrics().height();
  return {20 * line, 12 * line};
}

} // namespace RodDisplay
