/*
 * Draws a cut plan as one tall picture or as numbered pages, and writes it to a file in the format
 * its path picks. PlanScene lays out and paints rows; the code here stacks them, measuring heights
 * and vector items first and laying the rows out again to paint them, so no row's layout is kept.
 * PlanRows is thus visited several times and must give the same groups in the same order each
 * time. The PlanPages constructor settles the page breaks, and paintPages follows them. Progress
 * returning false cancels by exception.
 */
#include <RodDisplay/planfigure/PlanOutput.h>

#include <RodDisplay/planfigure/PlanParts.h>
#include <RodDisplay/planfigure/PlanText.h>
#include <RodDisplay/platform/qtdraw/OutputLimits.h>
#include <RodDisplay/platform/qtdraw/PictureFile.h>
#include <RodDisplay/platform/qtdraw/TrustedFile.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <memory>
#include <string>

namespace RodDisplay {

namespace {

// Pages are laid out at this resolution, in figure pixels; DeviceScale relates a device's own
// resolution to it.
constexpr int PixelsPerInch = 96;
constexpr double PageMarginMm = 15;

// The font at the size it has on the screen, in pixels, so that it keeps that size in figure
// pixels on a device of any resolution (a printer resolves points at its own).
QFont FigureFont(const QFont& font) {
  QFont figure = font;
  figure.setPixelSize(QFontInfo(font).pixelSize());
  return figure;
}

// The column for cut lists right of the rows: a quarter of the page but at most twelve lines, and
// 0 without lists, so that rows take the whole width. A page 680 wide with lines of 16 gives
// min(170, 192) = 170.
int ListWidth(const PlanMetrics& m, QSize page, bool cutList) {
  return cutList ? std::min(page.width() / 4, 12 * m.line) : 0;
}

} // namespace

// The visitor refers to `groups` rather than copying it, so the vector must outlive the PlanRows
// and whatever holds a copy of it, such as a picture's paint function or a PlanPages.
PlanRows RowsOf(const std::vector<PatternGroup>& groups) {
  return {static_cast<int64_t>(groups.size()),
          [&groups](const std::function<void(const PatternGroup&)>& visit) {
            for (const PatternGroup& group : groups)
              visit(group);
          }};
}

namespace {

PlanSceneOptions PictureSceneOptions(const PlanSaveOptions& options) {
  PlanSceneOptions sceneOptions;
  sceneOptions.width = sceneOptions.rowWidth = options.width;
  sceneOptions.scale = options.scale;
  sceneOptions.cutPositions = options.cutPositions;
  return sceneOptions;
}

// The picture of the scene's header over its rows.
TFigure PictureOfRows(std::shared_ptr<const PlanScene> scene, PlanRows rows,
                      const PlanSaveOptions& options, bool vector, const PlanProgress& progress,
                      const std::string& what) {
  // Summed in 64 bits, so that very many rows are caught by the check below instead of wrapping.
  // Items matter to vector output alone and stay 0 otherwise.
  int64_t height = scene->header().height;
  int64_t items = vector ? scene->headerItems() : 0;
  RowLayout row;
  rows.visit([&](const PatternGroup& group) {
    scene->layoutRowOver(row, group);
    height += row.height;
    if (vector) items += scene->rowItems(group, row);
  });
  // The figure's height is 32 bits. The check also keeps `top` in the paint function within an
  // int, as that adds up the same heights.
  if (height > INT32_MAX) throw EIntOverflow();
  // Painting happens after this function has returned, so the scene is shared and the rest
  // captured by value.
  auto paint = [scene, rows, progress, what](QPainter& painter) {
    scene->paintHeader(painter);
    int top = scene->header().height;
    int64_t done = 0;
    RowLayout laid;
    rows.visit([&](const PatternGroup& group) {
      // Asked before each row with the rows already done: for 3 rows, 0, 1 and 2 of 3 here, then 3
      // of 3 after the loop. Throwing here, outside save and restore, leaves the painter's state
      // stack balanced.
      if (progress && !progress(done, rows.count)) throw Exception(what + ": cancelled");
      scene->layoutRowOver(laid, group);
      painter.save();
      painter.translate(0, top);
      scene->paintRow(painter, group, laid);
      painter.restore();
      top += laid.height;
      ++done;
    });
    if (progress && !progress(rows.count, rows.count)) throw Exception(what + ": cancelled");
  };
  return {{options.width, static_cast<int32_t>(height)}, paint, items, scene->plan().title};
}

} // namespace

TFigure PlanPicture(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QFont& font,
                    const PlanSaveOptions& options, bool vector, const PlanProgress& progress,
                    const std::string& what) {
  auto scene = std::make_shared<const PlanScene>(plan, PlanStyle::Paper(FigureFont(font)),
                                                 PictureSceneOptions(options));
  if (options.row < 0) return PictureOfRows(scene, RowsOf(groups), options, vector, progress, what);
  // Negative rows were dealt with above, so the cast keeps the value. With 5 groups, 4 is the last
  // row accepted.
  if (static_cast<size_t>(options.row) >= groups.size()) throw ERangeError();
  const PatternGroup& group = groups[static_cast<size_t>(options.row)];
  const RowLayout row = scene->layoutRow(group);
  const int64_t items = vector ? scene->rowItems(group, row) : 0;
  // The group is copied and laid out again when painted, so this figure, unlike the whole plan's,
  // needs no `groups` afterwards. A single row makes no progress calls.
  auto paint = [scene, group](QPainter& painter) {
    scene->paintRow(painter, group, scene->layoutRow(group));
  };
  return {{options.width, row.height}, paint, items, plan.title};
}

TFigure PlanPicture(const CutPlan& plan, std::shared_ptr<const PlanTotals> totals, PlanRows rows,
                    const QFont& font, const PlanSaveOptions& options, bool vector,
                    const PlanProgress& progress, const std::string& what) {
  // The totals come ready made and the rows from a visitor. options.row is not consulted: this is
  // a picture of the whole plan.
  auto scene = std::make_shared<const PlanScene>(plan, PlanStyle::Paper(FigureFont(font)),
                                                 PictureSceneOptions(options), std::move(totals));
  return PictureOfRows(scene, std::move(rows), options, vector, progress, what);
}

namespace {

void SetUpA4(QPdfWriter& writer, const CutPlan& plan) {
  // Makes the writer's pixels equal figure pixels, so DeviceScale gives 1. Set it before the
  // writer is measured, since its size in pixels depends on it.
  writer.setResolution(PixelsPerInch);
  writer.setTitle(PlanString(plan.title));
  writer.setCreator(QStringLiteral("RodDisplay plan view"));
  writer.setPageLayout(QPageLayout(
      QPageSize(QPageSize::A4), QPageLayout::Portrait,
      QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm), QPageLayout::Millimeter));
}

} // namespace

// The room inside the margins, rounded down: 180 mm is 680.3 pixels and 267 mm is 1009.1, giving
// 680 x 1009. It lets a plan be laid out and counted before there is a writer.
QSize A4Page() {
  const double inches = PixelsPerInch / 25.4;
  return {static_cast<int>((210 - 2 * PageMarginMm) * inches),
          static_cast<int>((297 - 2 * PageMarginMm) * inches)};
}

PlanPages::PlanPages(const CutPlan& plan, const std::vector<PatternGroup>& groups,
                     const QFont& font, QSize page, bool cutList)
    : PlanPages(plan, std::make_shared<const PlanTotals>(plan), RowsOf(groups), font, page,
                cutList) {}

PlanPages::PlanPages(const CutPlan& plan, std::shared_ptr<const PlanTotals> totals, PlanRows rows,
                     const QFont& font, QSize page, bool cutList)
    : rows_(std::move(rows)), page_(page), cutList_(cutList),
      listWidth_(ListWidth(PlanMetrics(QFontMetrics(font).height(), {}), page, cutList)),
      scene_(plan, PlanStyle::Paper(font),
             PlanSceneOptions{page.width(), page.width() - listWidth_, PlanScale::Common, true,
                              false, false},
             std::move(totals)) {
  const PlanMetrics& m = scene_.metrics();
  footer_ = 2 * m.line;
  parts_ << QStringLiteral("Parts");
  parts_ += WrapPartsList(plan, scene_.totals()->parts, page.width() - 2 * m.margin, m);
  int top = scene_.header().height;
  // Holds, for each page, the index of its first block, where blocks are the rows in order and
  // then the lines of the parts list. paintPages counts blocks the same way.
  starts_.push_back(0);
  size_t b = 0;
  // Puts the next block on the current page or starts a new one. With a body of 900 and later
  // pages starting at 50, a block of 300 at 700 would end at 1000, so it opens a page and ends at
  // 350. A block of 1000 at 50 stays, as a fresh page would give it no more room, and takes the
  // 850 left.
  auto place = [&](int height) {
    // A page full before its first row (a header as tall as the page) takes no row.
    if (top + height > body() && (top > pageTop(count() - 1) || top >= body())) {
      starts_.push_back(b);
      top = pageTop(count() - 1);
    }
    // A row taller than the room is scaled to it.
    top += std::min(height, body() - top);
    ++b;
  };
  RowLayout row;
  rows_.visit([&](const PatternGroup& group) {
    scene_.layoutRowOver(row, group);
    // Measured with its cut list, exactly as paintPages measures it again; if the two differed,
    // the page breaks would no longer match what is painted.
    place(rowHeight(group, row));
  });
  for (qsizetype line = 0; line < parts_.size(); ++line)
    place(partsLineHeight(static_cast<size_t>(line)));
}

// Where a page's first block goes: under the plan's header on page 0, under the running title on
// later ones.
int PlanPages::pageTop(int page) const {
  // The header of a plan of very many parts is scaled to the page rather than cut.
  return page == 0 ? std::min(scene_.header().height, body())
                   : scene_.metrics().headingHeight + scene_.metrics().line / 2;
}

// Tries the list in the column beside the row, one item to a line, and falls back to the full
// width below the row when that would be too tall. It is worked out anew for measuring, counting
// and painting, so it must depend on nothing but the group, its layout and the page.
PlanPages::CutListBlock PlanPages::cutList(const PatternGroup& g, const RowLayout& row) const {
  const PlanMetrics& m = scene_.metrics();
  auto words = [](const QStringList& lines) {
    return std::vector<QString>(lines.begin(), lines.end());
  };
  const PlanPattern& pattern = PatternOf(scene_.plan(), g);
  const std::vector<QString> each = words(CutList(scene_.plan(), pattern));
  // Totals over all the pattern's rods are added just when it is cut more than once.
  const std::vector<QString> all =
      g.rods > 1 ? words(CutTotals(scene_.plan(), pattern, g.rods)) : std::vector<QString>();
  const QString rods = QStringLiteral("x ") + QString::number(g.rods) + QStringLiteral(" rods: ");
  CutListBlock beside{{QStringLiteral("Cut list")}, false};
  // paintPages starts the text half a margin into the column; taking that off here ends it at the
  // page's edge.
  const int width = listWidth_ - m.margin / 2;
  // WrapList breaks between items, then WrapWords breaks at spaces any line that is still too
  // wide.
  auto add = [&](CutListBlock& block, const QString& lead, const std::vector<QString>& items,
                 int lineWidth) {
    for (QString& line : WrapList(lead, items, lineWidth, m))
      for (QString& wrapped : WrapWords(line, lineWidth, m))
        block.lines.push_back(std::move(wrapped));
  };
  for (const QString& item : each)
    add(beside, QString(), {item}, width);
  if (!all.empty()) {
    beside.lines.push_back(rods.trimmed());
    for (const QString& item : all)
      add(beside, QString(), {item}, width);
  }
  // Beside the row, which may grow by a few lines for it.
  if (m.headingHeight + static_cast<int>(beside.lines.size()) * m.line + m.rowGap <=
      row.height + 4 * m.line)
    return beside;
  // Reached when the column would outgrow the row by more than four lines. With lines of 16, a
  // heading of 32, a gap of 12 and a row of 140, ten lines need 204 and stay beside it; eleven
  // need 220 and go below. Here the items are joined by commas.
  CutListBlock below{{}, true};
  const int across = page_.width() - 2 * m.margin;
  add(below, QStringLiteral("Cut list: "), each, across);
  if (!all.empty()) add(below, rods, all, across);
  return below;
}

// The heading takes two lines: paintPages draws it half a line down, leaving half a line clear on
// either side.
int PlanPages::partsLineHeight(size_t line) const {
  const PlanMetrics& m = scene_.metrics();
  return line == 0 ? m.line * 2 : m.line;
}

// A list below adds its lines to the row; one beside it makes the row taller only where it reaches
// further down.
int PlanPages::rowHeight(const PatternGroup& group, const RowLayout& row) const {
  const PlanMetrics& m = scene_.metrics();
  if (!cutList_) return row.height;
  const CutListBlock list = cutList(group, row);
  const int lines = static_cast<int>(list.lines.size()) * m.line;
  return list.below ? row.height + lines : std::max(row.height, m.headingHeight + lines + m.rowGap);
}

// Estimates the size of the vector output, counting texts by their characters. It lays out every
// row again, so it costs about as much as finding the page breaks.
int64_t PlanPages::items() const {
  // Each page's background, number and running title.
  int64_t items = scene_.headerItems() + 3 * count() + scene_.plan().title.size() * count();
  RowLayout row;
  rows_.visit([&](const PatternGroup& group) {
    scene_.layoutRowOver(row, group);
    items += scene_.rowItems(group, row);
    if (cutList_)
      for (const QString& line : cutList(group, row).lines)
        items += line.size();
  });
  for (const QString& line : parts_)
    items += line.size();
  return items;
}

namespace {

// Here `y` is the top of the line; drawText at a point wants the baseline, hence the ascent.
void DrawLine(QPainter& painter, int y, const QString& text, const QFont& font, int x) {
  painter.setFont(font);
  painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
}

} // namespace

void PlanPages::paintPageStart(QPainter& painter, int page) const {
  const PlanStyle& style = scene_.style();
  const PlanMetrics& m = scene_.metrics();
  painter.fillRect(QRect(QPoint(0, 0), page_), style.base);
  const int lineWidth = page_.width() - 2 * m.margin;
  painter.setPen(style.text);
  if (page == 0) {
    painter.save();
    // Shrinks a header taller than the body to exactly the height that pageTop reserves for it.
    if (scene_.header().height > body()) {
      const double scale = static_cast<double>(body()) / scene_.header().height;
      painter.scale(scale, scale);
    }
    scene_.paintHeader(painter);
    painter.restore();
  } else {
    // The title in bold, a tenth or so wider than it is measured.
    DrawLine(
        painter, m.line / 4,
        ElideText(scene_.header().title + QStringLiteral(" (continued)"), lineWidth * 8 / 10, m),
        style.bold, m.margin);
  }
}

void PlanPages::paintPageEnd(QPainter& painter, int page) const {
  const PlanStyle& style = scene_.style();
  const PlanMetrics& m = scene_.metrics();
  painter.setFont(style.font);
  painter.setPen(style.text);
  painter.drawText(QRect(0, page_.height() - m.line - 2, page_.width(), m.line),
                   Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Page %1 of %2").arg(page + 1).arg(count()));
}

// One page at scale 1 on a painter already set up; moving the device to a new page is left to the
// caller.
void PlanPages::paint(QPainter& painter, int page) const {
  paintPages(painter, page, page, 1, [](int) { return true; });
}

// Walks all blocks from the start, since a page's rows are found by counting, but lays out and
// paints only those on pages `first` to `last`. `begin` is called before each painted page; once
// it returns false nothing more is painted and the result is false.
bool PlanPages::paintPages(QPainter& painter, int first, int last, double scale,
                           const std::function<bool(int page)>& begin) const {
  const PlanStyle& style = scene_.style();
  const PlanMetrics& m = scene_.metrics();
  const int rowWidth = page_.width() - listWidth_;
  int page = -1;
  int top = 0;
  bool stopped = false;
  auto painting = [&] { return !stopped && page >= first && page <= last; };
  // Finishes the page being painted, if there is one, before moving on. The save made for a page
  // is matched by the restore here or after the last block; when `begin` refuses, nothing was
  // saved and `stopped` prevents a restore.
  auto open = [&](int next) {
    if (painting()) {
      paintPageEnd(painter, page);
      painter.restore();
    }
    page = next;
    top = pageTop(page);
    if (!painting()) return;
    if (!begin(page)) {
      stopped = true;
      return;
    }
    painter.save();
    painter.scale(scale, scale);
    paintPageStart(painter, page);
  };
  // The page of the block, opened when it is the first of its page.
  size_t b = 0;
  // A loop, because a page may hold no block: when the header fills page 0, both it and page 1
  // start at block 0, and page 1 must be opened before the first row is painted.
  auto reach = [&] {
    while (page + 1 < count() && starts_[static_cast<size_t>(page) + 1] <= b)
      open(page + 1);
  };
  open(0);
  RowLayout row;
  rows_.visit([&](const PatternGroup& group) {
    reach();
    // Counted even when the row is not painted, or the later page starts would be missed.
    ++b;
    // The visitor cannot be ended early, so rows outside the wanted pages are passed over cheaply.
    if (!painting()) return;
    scene_.layoutRowOver(row, group);
    const int height = rowHeight(group, row);
    const int room = body() - top;
    painter.save();
    painter.translate(0, top);
    if (height > room) {
      // Scaled, not cut: the whole row on what is left of the page.
      const double fit = static_cast<double>(room) / height;
      painter.scale(fit, fit);
    }
    scene_.paintRow(painter, group, row);
    if (cutList_) {
      painter.setPen(style.text);
      const CutListBlock list = cutList(group, row);
      // Starting half a gap up into the row leaves the other half clear beneath a list that stands
      // below.
      int y = list.below ? row.height - m.rowGap / 2 : m.headingHeight;
      const int x = list.below ? m.margin : rowWidth + m.margin / 2;
      for (size_t i = 0; i < list.lines.size(); ++i) {
        DrawLine(painter, y, list.lines[i], i == 0 && !list.below ? style.bold : style.font, x);
        y += m.line;
      }
    }
    painter.restore();
    // Advances as the constructor did, a scaled row taking just the room that was left.
    top += std::min(height, room);
  });
  for (qsizetype at = 0; at < parts_.size(); ++at) {
    reach();
    ++b;
    if (!painting()) continue;
    painter.setPen(style.text);
    DrawLine(painter, top + (at == 0 ? m.line / 2 : 0), parts_[at],
             at == 0 ? style.bold : style.font, m.margin);
    top += partsLineHeight(static_cast<size_t>(at));
  }
  while (page + 1 < count())
    open(page + 1);
  // No further page is opened to close the last one, so it is closed here.
  if (painting()) {
    paintPageEnd(painter, page);
    painter.restore();
  }
  return !stopped;
}

namespace {

// The pages painted on the device, their items already counted.
bool PaintCountedPages(QPagedPaintDevice& device, const PlanPages& pages, double scale,
                       const std::string& what, const PlanProgress& progress) {
  QPainter painter;
  // The callers check the item count first; this function does not.
  if (!painter.begin(&device)) return false;
  const bool painted = pages.paintPages(painter, 0, pages.count() - 1, scale, [&](int page) {
    if (progress && !progress(page, pages.count())) throw Exception(what + ": cancelled");
    // The device already stands on its first page when painting begins, so newPage is asked for
    // from the second on. If it fails, painting stops and the result is false.
    return page == 0 || device.newPage();
  });
  if (!painted) return false;
  if (progress && !progress(pages.count(), pages.count())) throw Exception(what + ": cancelled");
  return painter.end();
}

// The device's pixels per figure pixel, and its printable area in figure pixels.
double DeviceScale(QPagedPaintDevice& device, const std::string& what) {
  // A resolution of zero would give a scale of 0, by which DevicePage divides; an empty area
  // leaves nothing to lay out on.
  if (device.width() <= 0 || device.height() <= 0 || device.logicalDpiY() <= 0)
    throw Exception(what + ": the page has no room to print on");
  // A printer at 600 dots per inch gives 6.25, so a printable width of 4250 dots is 680 figure
  // pixels.
  return static_cast<double>(device.logicalDpiY()) / PixelsPerInch;
}

QSize DevicePage(QPagedPaintDevice& device, double scale) {
  return {static_cast<int>(device.width() / scale), static_cast<int>(device.height() / scale)};
}

} // namespace

bool PaintPlanPages(QPagedPaintDevice& device, const CutPlan& plan,
                    const std::vector<PatternGroup>& groups, const QFont& font, bool cutList,
                    const std::string& what, const PlanProgress& progress) {
  const double scale = DeviceScale(device, what);
  // Laid out for the device's own printable area, so the page breaks may differ from those of
  // A4Page.
  const PlanPages pages(plan, groups, font, DevicePage(device, scale), cutList);
  CheckVectorItems(pages.items(), what);
  return PaintCountedPages(device, pages, scale, what, progress);
}

void WritePlan(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QString& path,
               const QFont& font, const PlanSaveOptions& options) {
  // An empty progress function is never called, so this form cannot be cancelled.
  WritePlan(plan, groups, path, font, options, {});
}

void WritePlan(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QString& path,
               const QFont& font, const PlanSaveOptions& options, const PlanProgress& progress) {
  const std::string file = path.toStdString();
  const TPictureFormat format = PictureFormatOf(file);
  const std::string what = "Cannot write " + file;
  if (format == TPictureFormat::Pdf) {
    // The pages as an A4 writer has them, counted before the file is made.
    CheckVectorItems(PlanPages(plan, groups, font, A4Page(), options.cutList).items(), what);
    WriteWholeFile(file, [&](QIODevice& device) {
      QPdfWriter writer(&device);
      SetUpA4(writer, plan);
      // Counts the items again for the writer's actual page, which need not equal A4Page.
      return PaintPlanPages(writer, plan, groups, font, options.cutList, what, progress);
    });
    return;
  }
  // Applies to pictures alone, as a PDF takes its width from the page: 99 is refused, 100
  // accepted.
  if (options.width < 100) CannotWrite(file, "the picture is narrower than 100 pixels");
  SaveFigure(
      PlanPicture(plan, groups, font, options, format == TPictureFormat::Svg, progress, what), file,
      options.pngScale);
}

void WritePlan(const CutPlan& plan, const std::shared_ptr<const PlanTotals>& totals,
               const PlanRows& rows, const QString& path, const QFont& font,
               const PlanSaveOptions& options) {
  const std::string file = path.toStdString();
  const TPictureFormat format = PictureFormatOf(file);
  const std::string what = "Cannot write " + file;
  if (format == TPictureFormat::Pdf) {
    // The pages as an A4 writer has them, counted before the file is made; the writer's own
    // pages are the same A4 pages, so they are laid out once.
    const PlanPages pages(plan, totals, rows, font, A4Page(), options.cutList);
    CheckVectorItems(pages.items(), what);
    WriteWholeFile(file, [&](QIODevice& device) {
      QPdfWriter writer(&device);
      SetUpA4(writer, plan);
      const double scale = DeviceScale(writer, what);
      // Equal page sizes mean equal page breaks, so the layout and count made above hold and the
      // rows need not be measured again.
      if (DevicePage(writer, scale) == A4Page())
        return PaintCountedPages(writer, pages, scale, what, {});
      // On any other page size the breaks move and the item count with them, so both are worked
      // out anew.
      const PlanPages own(plan, totals, rows, font, DevicePage(writer, scale), options.cutList);
      CheckVectorItems(own.items(), what);
      return PaintCountedPages(writer, own, scale, what, {});
    });
    return;
  }
  if (options.width < 100) CannotWrite(file, "the picture is narrower than 100 pixels");
  SaveFigure(
      PlanPicture(plan, totals, rows, font, options, format == TPictureFormat::Svg, {}, what), file,
      options.pngScale);
}

} // namespace RodDisplay
