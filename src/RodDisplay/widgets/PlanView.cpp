#include <RodDisplay/widgets/PlanView.h>

#include <RodDisplay/planfigure/PlanOutput.h>
#include <RodDisplay/planfigure/PlanScene.h>
#include <RodDisplay/planfigure/PlanText.h>
#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/widgets/EdgeGuard.h>
#include <RodDisplay/widgets/PlanAccessible.h>
#include <RodDisplay/widgets/RowHeights.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QtDebug>

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <future>
#include <optional>

namespace RodDisplay {

namespace {

constexpr double kMinZoom = 1;
constexpr double kMaxZoom = 16;
constexpr double kZoomStep = 1.25;
// Rows kept laid out and drawn beyond those in view: enough for a page of scrolling either way.
constexpr size_t kCachedRows = 48;
// What one turn of the event loop spends measuring rows in the background, so that input and
// painting wait no longer than a frame.
constexpr qint64 kMeasureSliceMs = 8;

// A row's height guessed from its pattern without laying it out: one tier of labels (two when
// its lengths could not stand side by side) and its saw's positions wrapped at a typical width
// a position. Rows are measured as they come into view, and all of them in the background.
class HeightEstimate {
public:
  explicit HeightEstimate(const PlanScene& scene) : scene_(scene) {
    const PlanMetrics& m = scene.metrics();
    int digits = 1;
    for (int32_t longest = scene.frame().longest; longest >= 10; longest /= 10)
      ++digits;
    digits += scene.plan().decimals > 0 ? scene.plan().decimals + 1 : 0;
    position_ = m.textWidth(QString(digits, u'0') + QStringLiteral(", "));
    lead_ = m.textWidth(QStringLiteral("Cut at "));
    room_ = std::max(1, scene.frame().contentWidth - 2 * m.margin);
    fixed_ = m.headingHeight + m.leaderGap - 7 + 5 + m.rodDiameter + m.tickHeight + 2 + m.rowGap;
  }

  int32_t operator()(const PatternGroup& group) const {
    const PlanMetrics& m = scene_.metrics();
    const CutPlan& plan = scene_.plan();
    const PlanPattern& pattern = plan.patterns[group.first];
    const int64_t pieces = static_cast<int64_t>(pattern.pieces.size());
    const int64_t rod = scene_.frame().room * int64_t{plan.stocks[pattern.stock].length} /
                        std::max(1, scene_.frame().longest);
    const int tiers = pieces * (position_ + m.labelGap) > rod ? 2 : 1;
    int64_t lines = 0;
    if (scene_.options().cutPositions)
      lines = (lead_ + (pieces + (plan.trim > 0)) * position_ + room_ - 1) / room_;
    return static_cast<int32_t>(fixed_ + tiers * m.tierHeight + lines * m.line);
  }

private:
  const PlanScene& scene_;
  int position_ = 0;
  int lead_ = 0;
  int64_t room_ = 1;
  int fixed_ = 0;
};

RowHeights EstimateHeights(const PlanScene& scene, const std::vector<PatternGroup>& groups) {
  const HeightEstimate estimate(scene);
  std::vector<int32_t> heights;
  heights.reserve(groups.size());
  int64_t total = scene.header().height;
  for (const PatternGroup& group : groups) {
    heights.push_back(estimate(group));
    total += heights.back();
  }
  // A scroll bar's range is an int.
  if (total > INT32_MAX / 2) throw EIntOverflow();
  RowHeights rows;
  rows.assign(std::move(heights));
  return rows;
}

} // namespace

// The scene of the plan at the view's font, palette and width, with the rows laid out last: made
// again when any of them changes.
struct PlanCache {
  PlanCache(const CutPlan& plan, std::shared_ptr<const PlanTotals> totals, const QFont& font,
            const QPalette& palette, int width, PlanScale scale, bool cutPositions)
      : scene(plan, PlanStyle::FromPalette(palette, font),
              PlanSceneOptions{width, width, scale, cutPositions, true}, std::move(totals)) {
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
  // The row the background measure lays out, over and over.
  RowLayout measured;
};

class PlanViewPrivate {
public:
  std::shared_ptr<const CutPlan> plan;
  std::shared_ptr<const PlanTotals> totals;
  std::vector<PatternGroup> groups;
  // Every row's height, exact for the rows measured at the scene's width and guessed (or from
  // an earlier width) for the others; the header above the first row.
  RowHeights heights;
  // The rows before this one are measured at the scene's width; the rest are measured a slice
  // at a time from the event loop.
  int measured = 0;
  QTimer measureTimer;
  // Set while the view moves its scroll bar to keep the top row in place: the pixels in view
  // stay as they are.
  bool anchoring = false;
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
  connect(&d_ptr->measureTimer, &QTimer::timeout, this, [this] {
    if (!guard([&] { measureSlice(); })) d_ptr->measureTimer.stop();
  });
}

// Cache is complete here, as destroying cache_ requires.
PlanView::~PlanView() = default;

template <class Action> bool PlanView::guard(Action&& action) {
  if (const std::optional<QString> failure = Guarded(std::forward<Action>(action))) {
    report(*failure);
    return false;
  }
  return true;
}

PreparedPlan PreparePlan(std::shared_ptr<const CutPlan> plan, bool groupIdentical) {
  PreparedPlan prepared;
  prepared.plan = std::move(plan);
  prepared.groupIdentical = groupIdentical;
  const CutPlan& shown = *prepared.plan;
  // The grouping and the parts' colours read the plan alone and need no valid plan: they run
  // beside the check and the summary, which do.
  std::future<std::vector<PatternGroup>> groups =
      std::async(std::launch::async, [&shown, groupIdentical] {
        return groupIdentical ? GroupIdentical(shown) : GroupEach(shown);
      });
  std::future<PartColors> colors =
      std::async(std::launch::async, [&shown] { return PartColors(shown); });
  // The parts list sums repeats, which only a valid plan has sound: it is asked for once the
  // check passes, and a failure of an invalid plan's is dropped with the future.
  std::future<std::vector<PartsListEntry>> parts =
      std::async(std::launch::async, [&shown] { return PartsList(shown); });
  prepared.problems = shown.validate();
  std::optional<PlanSummary> summary;
  if (prepared.problems.empty()) summary = shown.summary();
  prepared.groups = groups.get();
  PartColors colours = colors.get();
  if (summary)
    prepared.totals =
        std::make_shared<const PlanTotals>(std::move(*summary), std::move(colours), parts.get());
  return prepared;
}

bool PlanView::setPlan(const CutPlan& plan) {
  std::shared_ptr<const CutPlan> copy;
  if (!guard([&] { copy = std::make_shared<const CutPlan>(plan); })) return false;
  return setPlan(std::move(copy));
}

bool PlanView::setPlan(std::shared_ptr<const CutPlan> plan) {
  if (!plan) {
    report(QStringLiteral("No plan"));
    return false;
  }
  bool shown = false;
  return guard([&] { shown = showPlan(PreparePlan(std::move(plan), d_ptr->groupIdentical)); }) &&
         shown;
}

bool PlanView::setPlan(PreparedPlan prepared) {
  if (!prepared.plan) {
    report(QStringLiteral("No plan"));
    return false;
  }
  bool shown = false;
  return guard([&] { shown = showPlan(std::move(prepared)); }) && shown;
}

const CutPlan* PlanView::plan() const {
  return d_ptr->plan.get();
}

int PlanView::rowCount() const {
  return static_cast<int>(d_ptr->groups.size());
}

bool PlanView::showPlan(PreparedPlan prepared) {
  if (!prepared.problems.empty() || !prepared.totals) {
    QStringList lines;
    for (const PlanProblem& problem : prepared.problems)
      lines << PlanString(problem.message);
    report(lines.join(u'\n'));
    return false;
  }
  const CutPlan& plan = *prepared.plan;
  // Everything that can fail is done before the shown plan is replaced.
  if (prepared.groupIdentical != d_ptr->groupIdentical)
    prepared.groups = d_ptr->groupIdentical ? GroupIdentical(plan) : GroupEach(plan);
  auto cache = std::make_unique<PlanCache>(plan, prepared.totals, font(), palette(), contentWidth(),
                                           d_ptr->scaleMode, d_ptr->showCutPositions);
  RowHeights heights = EstimateHeights(cache->scene, prepared.groups);
  d_ptr->plan = std::move(prepared.plan);
  d_ptr->totals = std::move(prepared.totals);
  d_ptr->groups = std::move(prepared.groups);
  d_ptr->heights = std::move(heights);
  d_ptr->cache = std::move(cache);
  d_ptr->current = -1;
  remeasure();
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
  std::vector<PatternGroup> groups =
      d_ptr->groupIdentical ? GroupIdentical(*d_ptr->plan) : GroupEach(*d_ptr->plan);
  RowHeights heights = EstimateHeights(d_ptr->cache->scene, groups);
  d_ptr->groups = std::move(groups);
  d_ptr->heights = std::move(heights);
  d_ptr->current = -1;
  relayout();
  PlanAccessibilityReset(*this);
  emit selectionChanged(-1);
}

// The rows keep the heights they had as their guesses at the new width: only the rows in view
// are laid out now, the rest are measured again in the background.
void PlanView::relayout() {
  if (!d_ptr->plan) return;
  d_ptr->cache =
      std::make_unique<PlanCache>(*d_ptr->plan, d_ptr->totals, font(), palette(), contentWidth(),
                                  d_ptr->scaleMode, d_ptr->showCutPositions);
  remeasure();
}

void PlanView::remeasure() {
  d_ptr->measured = 0;
  anchored([&] { return measureAround(); });
  viewport()->update();
  if (d_ptr->measured < rowCount())
    d_ptr->measureTimer.start(0);
  else
    d_ptr->measureTimer.stop();
  emit layoutProgress(d_ptr->measured, rowCount());
}

int PlanView::rowsMeasured() const {
  return d_ptr->measured;
}

int64_t PlanView::contentTop(int row) const {
  return d_ptr->cache->scene.header().height + d_ptr->heights.top(row);
}

int64_t PlanView::setRowHeight(int row, int32_t height) {
  const int64_t change = d_ptr->heights.set(row, height);
  if (change > 0 && contentTop(rowCount()) > INT32_MAX / 2) {
    d_ptr->heights.set(row, static_cast<int32_t>(height - change));
    throw EIntOverflow();
  }
  return change;
}

int64_t PlanView::measureRow(int index) {
  return setRowHeight(index, row(index).height);
}

int PlanView::measureAround() {
  const int rows = rowCount();
  if (rows == 0) return INT_MAX;
  const int64_t value = verticalScrollBar()->value();
  const int64_t page = std::max(1, viewport()->height());
  const int anchor = anchorRow();
  int changed = INT_MAX;
  // Down to a page below the view, and up a page above it, so that a scroll of less than a
  // page shows only rows measured.
  for (int r = anchor; r < rows && contentTop(r) < value + 2 * page; ++r)
    if (measureRow(r) != 0) changed = std::min(changed, r);
  int64_t above = 0;
  for (int r = std::min(anchor, rows) - 1; r >= 0 && above < page; --r) {
    measureRow(r);
    above += d_ptr->heights.height(r);
  }
  return changed;
}

void PlanView::measureSlice() {
  if (!d_ptr->plan || d_ptr->measured >= rowCount()) {
    d_ptr->measureTimer.stop();
    return;
  }
  QElapsedTimer clock;
  clock.start();
  anchored([&] {
    PlanCache& cache = *d_ptr->cache;
    const int rows = rowCount();
    const int anchor = anchorRow();
    int changed = INT_MAX;
    int& r = d_ptr->measured;
    while (r < rows) {
      cache.scene.layoutRowOver(cache.measured, d_ptr->groups[static_cast<size_t>(r)]);
      if (setRowHeight(r, cache.measured.height) != 0 && r >= anchor)
        changed = std::min(changed, r);
      ++r;
      if ((r & 15) == 0 && clock.elapsed() >= kMeasureSliceMs) break;
    }
    return changed;
  });
  if (d_ptr->measured >= rowCount()) d_ptr->measureTimer.stop();
  emit layoutProgress(d_ptr->measured, rowCount());
}

int PlanView::anchorRow() const {
  const int64_t y = verticalScrollBar()->value() - d_ptr->cache->scene.header().height;
  return std::min(d_ptr->heights.rowAt(y), rowCount());
}

template <class Change> void PlanView::anchored(Change&& change) {
  QScrollBar* bar = verticalScrollBar();
  const int before = bar->value();
  const int anchor = anchorRow();
  const int64_t offset = before - contentTop(anchor);
  // The first row from the anchor down whose height changed.
  const int changed = change();
  const int64_t target = contentTop(anchor) + offset;
  d_ptr->anchoring = true;
  updateScrollBars();
  bar->setValue(static_cast<int>(target));
  d_ptr->anchoring = false;
  // The pixels in view are still right unless a row in view changed or the value could not
  // keep the anchor.
  if (bar->value() != target ||
      (changed < rowCount() && contentTop(changed) < bar->value() + viewport()->height()))
    viewport()->update();
}

void PlanView::updateScrollBars() {
  const int height = d_ptr->cache ? static_cast<int>(contentTop(rowCount())) : 0;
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
  const int header = d_ptr->cache->scene.header().height;
  int index = d_ptr->heights.rowAt(dy + area.top() - header);
  for (int64_t at = contentTop(index); index < rowCount() && at < dy + area.bottom() + 1;
       at += d_ptr->heights.height(index), ++index) {
    const int top = static_cast<int>(at - dy);
    const int height = d_ptr->heights.height(index);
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
  const int bottom = static_cast<int>(contentTop(rowCount()) - dy);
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
        if (!d_ptr->plan || !d_ptr->cache)
          updateScrollBars();
        else if (d_ptr->cache->scene.frame().contentWidth != contentWidth())
          relayout();
        else
          anchored([&] { return measureAround(); });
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
// The rows coming into view are measured, keeping the top row where it is.
void PlanView::scrollContentsBy(int dx, int dy) {
  if (d_ptr->anchoring) return;
  viewport()->scroll(dx, dy);
  if (dy == 0 || !d_ptr->plan || !d_ptr->cache) return;
  if (const auto failure = Guarded([&] { anchored([&] { return measureAround(); }); }))
    qWarning("PlanView: cannot lay out: %s", qUtf8Printable(*failure));
}

int PlanView::rowAt(QPoint point) const {
  if (!d_ptr->plan || !d_ptr->cache) return -1;
  const int64_t y = int64_t{point.y()} + verticalScrollBar()->value();
  if (y < contentTop(0) || y >= contentTop(rowCount())) return -1;
  return d_ptr->heights.rowAt(y - contentTop(0));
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
    const QPoint inRow(
        point.x() + horizontalScrollBar()->value(),
        static_cast<int>(point.y() + verticalScrollBar()->value() - contentTop(index)));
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
  // Rows stand in the order of their first patterns: a pattern that begins a row is found by
  // halving.
  const std::vector<PatternGroup>& groups = d_ptr->groups;
  const auto after = std::upper_bound(
      groups.begin(), groups.end(), static_cast<size_t>(pattern),
      [](size_t wanted, const PatternGroup& group) { return wanted < group.first; });
  if (after != groups.begin() && std::prev(after)->first == static_cast<size_t>(pattern))
    return static_cast<int>(std::prev(after) - groups.begin());
  if (!d_ptr->groupIdentical) return -1;
  // A pattern grouped with an earlier identical one is shown by that one's row, among the rows
  // that begin before it.
  const PlanPattern& wanted = d_ptr->plan->patterns[static_cast<size_t>(pattern)];
  for (auto group = groups.begin(); group != after; ++group)
    if (IdenticalPatterns(d_ptr->plan->patterns[group->first], wanted))
      return static_cast<int>(group - groups.begin());
  return -1;
}

QRect PlanView::rowRect(int r) const {
  if (r < 0 || r >= rowCount()) return {};
  const int top = static_cast<int>(contentTop(r) - verticalScrollBar()->value());
  return QRect(-horizontalScrollBar()->value(), top, contentWidth(), d_ptr->heights.height(r));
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
  // The row and those that share the view with it are measured first, so that it lands where
  // it is asked to.
  anchored([&] {
    int changed = measureRow(r) != 0 ? r : INT_MAX;
    int64_t above = 0;
    for (int up = r - 1; up >= 0 && above < viewport()->height(); --up) {
      if (measureRow(up) != 0) changed = up;
      above += d_ptr->heights.height(up);
    }
    return changed;
  });
  const int top = static_cast<int>(contentTop(r));
  const int bottom = static_cast<int>(contentTop(r + 1));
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
    const int64_t start = contentTop(std::max(from, 0));
    int r = std::max(from, 0);
    while (r + direction >= 0 && r + direction < rows &&
           std::abs(contentTop(r + direction) - start) < viewport()->height())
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
                           static_cast<int>(event->position().toPoint().y() +
                                            verticalScrollBar()->value() - contentTop(r)));
        const int piece = pieceAt(row(r), inRow);
        if (piece >= 0) emit pieceClicked(pattern, piece);
      }))
    qWarning("PlanView: %s", qUtf8Printable(*failure));
}

void PlanView::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier) {
    // Only the sign counts: each event is one zoom step, however large its delta. Accepting it
    // keeps the wheel from scrolling as well.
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
  return savePlan(path, options, {});
}

bool PlanView::savePlan(const QString& path, const PlanSaveOptions& options,
                        const PageProgress& progress) {
  if (options.paper != PlanPaper::Plan) return savePaper(path, options, progress);
  if (!d_ptr->plan) {
    report(QStringLiteral("Cannot write %1: no plan is shown").arg(path));
    return false;
  }
  // The plan and its rows as they are now: a progress that turns the event loop may let
  // another plan be shown meanwhile.
  const std::shared_ptr<const CutPlan> plan = d_ptr->plan;
  const std::vector<PatternGroup> groups = d_ptr->groups;
  return guard([&] { WritePlan(*plan, groups, path, font(), options, progress); });
}

bool PlanView::print(QPrinter& printer, bool cutList) {
  return print(printer, cutList, {});
}

bool PlanView::print(QPrinter& printer, bool cutList, const PageProgress& progress) {
  if (!d_ptr->plan) {
    report(QStringLiteral("Cannot print: no plan is shown"));
    return false;
  }
  bool painted = false;
  const bool done = guard([&] {
    // The pages are laid out in screen pixels, 96 to the inch, as the PDF has them: the printer
    // takes that as its resolution, so that text and lines keep the sizes they have there.
    printer.setResolution(96);
    // A job stopped is aborted before the painter ends it, so that nothing is printed.
    const std::shared_ptr<const CutPlan> plan = d_ptr->plan;
    const std::vector<PatternGroup> groups = d_ptr->groups;
    painted = PaintPlanPages(printer, *plan, groups, font(), cutList, "Cannot print",
                             [&](int64_t done, int64_t total) {
                               if (!progress || progress(done, total)) return true;
                               printer.abort();
                               return false;
                             });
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

// The dialog writes the user's choices into printer, so the printer is made first and outlives it.
void PlanView::printWithDialog() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  print(printer);
}

QSize PlanView::sizeHint() const {
  return {800, 600};
}

// Grows with the font: a line height of 16 gives 320 by 192.
QSize PlanView::minimumSizeHint() const {
  const int line = fontMetrics().height();
  return {20 * line, 12 * line};
}

} // namespace RodDisplay
