#include <RodDisplay/widgets/PlanView.h>

#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/widgets/PlanAccessible.h>
#include <RodDisplay/planfigure/PlanPainting.h>
#include <RodDisplay/planfigure/PlanPixels.h>
#include <RodDisplay/planfigure/PlanText.h>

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

struct PlanView::Row {
  RowLayout layout;
};

// Everything derived from the plan, the font, the palette and the width; made again when any of
// them changes.
struct PlanView::Cache {
  Cache(const CutPlan& plan, const QFont& font, const QPalette& palette, int width, PlanScale scale)
      : font(font),
        metrics(QFontMetrics(font).height(),
                [this](const QString& text) { return pixels.texts.advance(this->font, text); }),
        style(PlanStyle::FromPalette(palette, font)), colors(plan), summary(plan.summary()),
        frame(plan, width, scale, metrics),
        header(LayoutHeader(plan, summary, colors, width, metrics)) {
    // Held in place, so that a row handed out stays where it is until its slot is taken.
    rows.reserve(kCachedRows);
    shown.reserve(kCachedRows);
    used.reserve(kCachedRows);
  }

  QFont font;
  // The texts' layouts and widths, for laying the rows out and drawing them, and the rod's
  // picture; made before the metrics that measure through them.
  PlanPixels pixels;
  PlanMetrics metrics;
  PlanStyle style;
  PartColors colors;
  PlanSummary summary;
  PlanFrame frame;
  HeaderLayout header;
  // The rows laid out last, at most kCachedRows: for each slot the row it holds and when it was
  // last asked for. A new row takes the slot used least recently.
  std::vector<Row> rows;
  std::vector<int> shown;
  std::vector<uint64_t> used;
  uint64_t clock = 0;
};

PlanView::PlanView(QWidget* parent) : QAbstractScrollArea(parent) {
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

bool PlanView::setPlan(const CutPlan& plan) {
  try {
    return showPlan(std::make_shared<const CutPlan>(plan));
  } catch (const std::exception& error) {
    report(QString::fromUtf8(error.what()));
    return false;
  }
}

bool PlanView::setPlan(std::shared_ptr<const CutPlan> plan) {
  try {
    if (!plan) {
      report(QStringLiteral("No plan"));
      return false;
    }
    return showPlan(std::move(plan));
  } catch (const std::exception& error) {
    report(QString::fromUtf8(error.what()));
    return false;
  }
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
  std::vector<PatternGroup> groups = groupIdentical_ ? GroupIdentical(*plan) : GroupEach(*plan);
  auto cache = std::make_unique<Cache>(*plan, font(), palette(), contentWidth(),
                                       static_cast<PlanScale>(scaleMode_));
  plan_ = std::move(plan);
  groups_ = std::move(groups);
  cache_ = std::move(cache);
  current_ = -1;
  relayout();
  PlanAccessibilityReset(*this);
  emit selectionChanged(-1);
  return true;
}

void PlanView::report(const QString& message) {
  lastError_ = message;
  emit errorOccurred(message);
}

int PlanView::contentWidth() const {
  return std::max(200, static_cast<int>(std::lround(viewport()->width() * zoom_)));
}

void PlanView::regroup() {
  if (!plan_) return;
  groups_ = groupIdentical_ ? GroupIdentical(*plan_) : GroupEach(*plan_);
  current_ = -1;
  relayout();
  PlanAccessibilityReset(*this);
  emit selectionChanged(-1);
}

void PlanView::relayout() {
  if (!plan_) return;
  cache_ = std::make_unique<Cache>(*plan_, font(), palette(), contentWidth(),
                                   static_cast<PlanScale>(scaleMode_));
  rowTops_.assign(groups_.size() + 1, 0);
  int64_t top = cache_->header.height;
  for (size_t i = 0; i < groups_.size(); ++i) {
    rowTops_[i] = static_cast<int32_t>(top);
    top += LayoutRow(*plan_, groups_[i], cache_->frame, cache_->metrics, showCutPositions_).height;
    // A scroll bar's range is an int.
    if (top > INT32_MAX / 2) throw EIntOverflow();
  }
  rowTops_[groups_.size()] = static_cast<int32_t>(top);
  updateScrollBars();
  viewport()->update();
}

void PlanView::updateScrollBars() {
  const int height = rowTops_.empty() ? 0 : rowTops_.back();
  verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(std::max(20, fontMetrics().height() * 2));
  horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(20);
}

const PlanView::Row& PlanView::row(int index) const {
  Cache& cache = *cache_;
  const auto kept = std::find(cache.shown.begin(), cache.shown.end(), index);
  const auto slot = static_cast<size_t>(kept - cache.shown.begin());
  if (kept != cache.shown.end()) {
    cache.used[slot] = ++cache.clock;
    return cache.rows[slot];
  }
  if (cache.rows.size() < kCachedRows) {
    RowLayout layout = LayoutRow(*plan_, groups_[static_cast<size_t>(index)], cache.frame,
                                 cache.metrics, showCutPositions_);
    cache.rows.push_back(Row{std::move(layout)});
    cache.shown.push_back(index);
    cache.used.push_back(++cache.clock);
    return cache.rows.back();
  }
  const auto oldest = static_cast<size_t>(std::min_element(cache.used.begin(), cache.used.end()) -
                                          cache.used.begin());
  // The slot holds no row until the new one is laid out: one that throws leaves it empty.
  cache.shown[oldest] = -1;
  LayoutRowOver(cache.rows[oldest].layout, *plan_, groups_[static_cast<size_t>(index)], cache.frame,
                cache.metrics, showCutPositions_);
  cache.shown[oldest] = index;
  cache.used[oldest] = ++cache.clock;
  return cache.rows[oldest];
}

void PlanView::renderViewport(QPainter& painter) {
  paintArea(painter, viewport()->rect());
}

void PlanView::paintArea(QPainter& painter, const QRect& area) {
  const QColor base = palette().color(QPalette::Base);
  if (!plan_ || !cache_) {
    painter.fillRect(area, base);
    return;
  }
  const int dx = horizontalScrollBar()->value();
  const int dy = verticalScrollBar()->value();
  const int width = cache_->frame.contentWidth;
  // Rows reaching outside the area are painted whole: the paint event's region, or the picture
  // painted into, bounds them.
  if (dy + area.top() < cache_->header.height) {
    painter.save();
    painter.translate(-dx, -dy);
    PaintHeader(painter, cache_->header, width, cache_->metrics, cache_->style);
    painter.restore();
  }
  const auto first = std::upper_bound(rowTops_.begin(), rowTops_.end() - 1, dy + area.top());
  int index = static_cast<int>(std::max<ptrdiff_t>(0, first - rowTops_.begin() - 1));
  for (; index < rowCount() && rowTops_[static_cast<size_t>(index)] < dy + area.bottom() + 1;
       ++index) {
    const int top = rowTops_[static_cast<size_t>(index)] - dy;
    const int height =
        rowTops_[static_cast<size_t>(index) + 1] - rowTops_[static_cast<size_t>(index)];
    painter.save();
    painter.translate(-dx, top);
    PaintRow(painter, *plan_, groups_[static_cast<size_t>(index)], row(index).layout, width,
             cache_->metrics, cache_->style, cache_->colors, &cache_->pixels);
    painter.restore();
    if (index == current_) {
      QColor tint = palette().color(QPalette::Highlight);
      tint.setAlphaF(0.18f);
      const QRect box(-dx, top, width, height - cache_->metrics.rowGap / 2);
      painter.fillRect(box, tint);
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
      painter.drawRect(box.adjusted(1, 1, -1, -1));
    }
  }
  const int bottom = rowTops_.back() - dy;
  if (bottom <= area.bottom())
    painter.fillRect(QRect(area.left(), bottom, area.width(), area.bottom() + 1 - bottom), base);
  if (width - dx <= area.right())
    painter.fillRect(QRect(width - dx, area.top(), area.right() + 1 - width + dx, area.height()),
                     base);
}

void PlanView::paintEvent(QPaintEvent* event) {
  try {
    QPainter painter(viewport());
    paintArea(painter, event->rect());
  } catch (const std::exception& error) {
    qWarning("PlanView: cannot draw: %s", error.what());
  }
}

void PlanView::resizeEvent(QResizeEvent*) {
  try {
    if (plan_ && cache_ && cache_->frame.contentWidth != contentWidth())
      relayout();
    else
      updateScrollBars();
  } catch (const std::exception& error) {
    qWarning("PlanView: cannot lay out: %s", error.what());
  }
}

void PlanView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  switch (event->type()) {
  case QEvent::PaletteChange:
  case QEvent::FontChange:
  case QEvent::StyleChange:
  case QEvent::ApplicationFontChange:
    try {
      relayout();
    } catch (const std::exception& error) {
      qWarning("PlanView: cannot lay out: %s", error.what());
    }
    break;
  default:
    break;
  }
}

bool PlanView::viewportEvent(QEvent* event) {
  try {
    if (event->type() == QEvent::ToolTip) {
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
  } catch (const std::exception& error) {
    qWarning("PlanView: %s", error.what());
    return true;
  }
  return QAbstractScrollArea::viewportEvent(event);
}

// What is still in view moves with the content and only what comes into view is painted.
void PlanView::scrollContentsBy(int dx, int dy) {
  viewport()->scroll(dx, dy);
}

int PlanView::rowAt(QPoint point) const {
  if (!plan_ || rowTops_.empty()) return -1;
  const int y = point.y() + verticalScrollBar()->value();
  if (y < rowTops_.front() || y >= rowTops_.back()) return -1;
  const auto after = std::upper_bound(rowTops_.begin(), rowTops_.end(), y);
  return static_cast<int>(after - rowTops_.begin()) - 1;
}

int PlanView::pieceAt(const Row& r, QPoint p) const {
  const RowLayout& layout = r.layout;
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
  try {
    const int index = rowAt(point);
    if (index < 0) return {};
    const Row& r = row(index);
    const QPoint inRow(point.x() + horizontalScrollBar()->value(),
                       point.y() + verticalScrollBar()->value() -
                           rowTops_[static_cast<size_t>(index)]);
    const int piece = pieceAt(r, inRow);
    const size_t pattern = groups_[static_cast<size_t>(index)].first;
    if (piece >= 0) return DescribePlanPiece(*plan_, pattern, static_cast<size_t>(piece));
    if (piece == -1) return DescribeOffcut(*plan_, pattern);
  } catch (const std::exception& error) {
    qWarning("PlanView: %s", error.what());
  }
  return {};
}

int PlanView::rowPattern(int r) const {
  if (r < 0 || r >= rowCount()) return -1;
  return static_cast<int>(groups_[static_cast<size_t>(r)].first);
}

int PlanView::rowOfPattern(int pattern) const {
  if (!plan_ || pattern < 0 || static_cast<size_t>(pattern) >= plan_->patterns.size()) return -1;
  // A pattern grouped with an earlier identical one is shown by that one's row.
  const PlanPattern& wanted = plan_->patterns[static_cast<size_t>(pattern)];
  for (int r = 0; r < rowCount(); ++r) {
    const size_t first = groups_[static_cast<size_t>(r)].first;
    if (static_cast<int>(first) == pattern ||
        (groupIdentical_ && IdenticalPatterns(plan_->patterns[first], wanted)))
      return r;
  }
  return -1;
}

QRect PlanView::rowRect(int r) const {
  if (r < 0 || r >= rowCount()) return {};
  const int top = rowTops_[static_cast<size_t>(r)] - verticalScrollBar()->value();
  const int height = rowTops_[static_cast<size_t>(r) + 1] - rowTops_[static_cast<size_t>(r)];
  return QRect(-horizontalScrollBar()->value(), top, contentWidth(), height);
}

const RowLayout* PlanView::rowLayout(int r) const {
  if (r < 0 || r >= rowCount()) return nullptr;
  try {
    return &row(r).layout;
  } catch (const std::exception& error) {
    qWarning("PlanView: %s", error.what());
    return nullptr;
  }
}

QString PlanView::rowDescription(int r) const {
  if (r < 0 || r >= rowCount()) return {};
  try {
    return DescribePattern(*plan_, groups_[static_cast<size_t>(r)]);
  } catch (const std::exception& error) {
    return QString::fromUtf8(error.what());
  }
}

void PlanView::setGroupIdentical(bool group) {
  if (group == groupIdentical_) return;
  groupIdentical_ = group;
  try {
    regroup();
  } catch (const std::exception& error) {
    report(QString::fromUtf8(error.what()));
  }
  emit groupIdenticalChanged(group);
}

void PlanView::setShowCutPositions(bool show) {
  if (show == showCutPositions_) return;
  showCutPositions_ = show;
  try {
    relayout();
  } catch (const std::exception& error) {
    report(QString::fromUtf8(error.what()));
  }
  emit showCutPositionsChanged(show);
}

void PlanView::setScaleMode(ScaleMode mode) {
  if (mode == scaleMode_) return;
  scaleMode_ = mode;
  try {
    relayout();
  } catch (const std::exception& error) {
    report(QString::fromUtf8(error.what()));
  }
  emit scaleModeChanged(mode);
}

void PlanView::setZoom(double zoom) {
  zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
  if (zoom == zoom_) return;
  // The point in the middle of the view stays where it is.
  const double middle =
      (horizontalScrollBar()->value() + viewport()->width() / 2.0) / std::max(1, contentWidth());
  zoom_ = zoom;
  try {
    relayout();
  } catch (const std::exception& error) {
    report(QString::fromUtf8(error.what()));
  }
  horizontalScrollBar()->setValue(
      static_cast<int>(std::lround(middle * contentWidth() - viewport()->width() / 2.0)));
  emit zoomChanged(zoom_);
}

void PlanView::zoomIn() {
  setZoom(zoom_ * kZoomStep);
}
void PlanView::zoomOut() {
  setZoom(zoom_ / kZoomStep);
}
void PlanView::fitToWidth() {
  setZoom(1);
}

void PlanView::setCurrentRow(int r) {
  if (r < -1 || r >= rowCount()) r = -1;
  if (r == current_) return;
  current_ = r;
  if (r >= 0) scrollToRow(r);
  viewport()->update();
  PlanAccessibilityFocus(*this, r);
  emit selectionChanged(r);
}

void PlanView::scrollToRow(int r) {
  const int top = rowTops_[static_cast<size_t>(r)];
  const int bottom = rowTops_[static_cast<size_t>(r) + 1];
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
    const int start = rowTops_[static_cast<size_t>(std::max(from, 0))];
    int r = std::max(from, 0);
    while (r + direction >= 0 && r + direction < rows &&
           std::abs(rowTops_[static_cast<size_t>(r + direction)] - start) < viewport()->height())
      r += direction;
    return r == from ? std::clamp(from + direction, 0, rows - 1) : r;
  };
  switch (event->key()) {
  case Qt::Key_Down:
    setCurrentRow(std::min(current_ + 1, rows - 1));
    return;
  case Qt::Key_Up:
    setCurrentRow(current_ < 0 ? 0 : std::max(current_ - 1, 0));
    return;
  case Qt::Key_PageDown:
    setCurrentRow(pageFrom(current_, 1));
    return;
  case Qt::Key_PageUp:
    setCurrentRow(pageFrom(current_, -1));
    return;
  case Qt::Key_Home:
    setCurrentRow(0);
    return;
  case Qt::Key_End:
    setCurrentRow(rows - 1);
    return;
  case Qt::Key_Menu: {
    const QRect box = current_ >= 0 ? rowRect(current_) : viewport()->rect();
    showMenu(viewport()->mapToGlobal(box.topLeft() + QPoint(20, 20)));
    return;
  }
  default:
    QAbstractScrollArea::keyPressEvent(event);
  }
}

void PlanView::mousePressEvent(QMouseEvent* event) {
  try {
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
                           rowTops_[static_cast<size_t>(r)]);
    const int piece = pieceAt(row(r), inRow);
    if (piece >= 0) emit pieceClicked(pattern, piece);
  } catch (const std::exception& error) {
    qWarning("PlanView: %s", error.what());
  }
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
    const QRect area = current_ >= 0 ? rowRect(current_) : viewport()->rect();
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
  group->setChecked(groupIdentical_);
  connect(group, &QAction::toggled, this, &PlanView::setGroupIdentical);
  QAction* cuts = menu.addAction(QStringLiteral("Show cut positions"));
  cuts->setCheckable(true);
  cuts->setChecked(showCutPositions_);
  connect(cuts, &QAction::toggled, this, &PlanView::setShowCutPositions);
  QAction* fit = menu.addAction(QStringLiteral("Fit each rod to the width"));
  fit->setCheckable(true);
  fit->setChecked(scaleMode_ == ScaleMode::FitEach);
  connect(fit, &QAction::toggled, this,
          [this](bool on) { setScaleMode(on ? ScaleMode::FitEach : ScaleMode::Common); });
  menu.exec(global);
}

bool PlanView::savePlan(const QString& path, const PlanSaveOptions& options) {
  if (!plan_) {
    report(QStringLiteral("Cannot write %1: no plan is shown").arg(path));
    return false;
  }
  try {
    WritePlan(*plan_, groups_, path, font(), options);
    return true;
  } catch (const std::exception& error) {
    report(QString::fromUtf8(error.what()));
    return false;
  }
}

bool PlanView::print(QPrinter& printer, bool cutList) {
  if (!plan_) {
    report(QStringLiteral("Cannot print: no plan is shown"));
    return false;
  }
  try {
    // The pages are laid out in screen pixels, 96 to the inch, as the PDF has them: the printer
    // takes that as its resolution, so that text and lines keep the sizes they have there.
    printer.setResolution(96);
    if (PaintPlanPages(printer, *plan_, groups_, font(), cutList)) return true;
    report(QStringLiteral("Cannot print: the printer cannot be painted on"));
  } catch (const std::exception& error) {
    report(QString::fromUtf8(error.what()));
  }
  return false;
}

void PlanView::savePlanAs() {
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Save plan as"), QString(),
      QStringLiteral("PDF (*.pdf);;SVG picture (*.svg);;PNG picture (*.png)"));
  if (path.isEmpty()) return;
  PlanSaveOptions options;
  options.scale = static_cast<PlanScale>(scaleMode_);
  options.cutPositions = showCutPositions_;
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
