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

constexpr int PixelsPerInch = 96;
constexpr double PageMarginMm = 15;

// The font at the size it has on the screen, in pixels, so that it keeps that size in figure
// pixels on a device of any resolution (a printer resolves points at its own).
QFont FigureFont(const QFont& font) {
  QFont figure = font;
  figure.setPixelSize(QFontInfo(font).pixelSize());
  return figure;
}

int ListWidth(const PlanMetrics& m, QSize page, bool cutList) {
  return cutList ? std::min(page.width() / 4, 12 * m.line) : 0;
}

} // namespace

TFigure PlanPicture(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QFont& font,
                    const PlanSaveOptions& options, bool vector, const PlanProgress& progress,
                    const std::string& what) {
  PlanSceneOptions sceneOptions;
  sceneOptions.width = sceneOptions.rowWidth = options.width;
  sceneOptions.scale = options.scale;
  sceneOptions.cutPositions = options.cutPositions;
  auto scene =
      std::make_shared<const PlanScene>(plan, PlanStyle::Paper(FigureFont(font)), sceneOptions);
  if (options.row >= 0 && static_cast<size_t>(options.row) >= groups.size()) throw ERangeError();
  int64_t height = 0, items = 0;
  auto add = [&](const PatternGroup& group) {
    const RowLayout row = scene->layoutRow(group);
    height += row.height;
    if (vector) items += scene->rowItems(group, row);
  };
  if (options.row >= 0) {
    add(groups[static_cast<size_t>(options.row)]);
  } else {
    height = scene->header().height;
    if (vector) items = scene->headerItems();
    for (const PatternGroup& group : groups)
      add(group);
  }
  if (height > INT32_MAX) throw EIntOverflow();
  const int row = options.row;
  auto paint = [scene, &groups, row, progress, what](QPainter& painter) {
    if (row >= 0) {
      const PatternGroup& group = groups[static_cast<size_t>(row)];
      scene->paintRow(painter, group, scene->layoutRow(group));
      return;
    }
    scene->paintHeader(painter);
    int top = scene->header().height;
    const auto rows = static_cast<int64_t>(groups.size());
    for (int64_t done = 0; done < rows; ++done) {
      if (progress && !progress(done, rows)) throw Exception(what + ": cancelled");
      const PatternGroup& group = groups[static_cast<size_t>(done)];
      const RowLayout laid = scene->layoutRow(group);
      painter.save();
      painter.translate(0, top);
      scene->paintRow(painter, group, laid);
      painter.restore();
      top += laid.height;
    }
    if (progress && !progress(rows, rows)) throw Exception(what + ": cancelled");
  };
  return {{options.width, static_cast<int32_t>(height)}, paint, items, plan.title};
}

namespace {

void SetUpA4(QPdfWriter& writer, const CutPlan& plan) {
  writer.setResolution(PixelsPerInch);
  writer.setTitle(PlanString(plan.title));
  writer.setCreator(QStringLiteral("RodDisplay plan view"));
  writer.setPageLayout(QPageLayout(
      QPageSize(QPageSize::A4), QPageLayout::Portrait,
      QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm), QPageLayout::Millimeter));
}

} // namespace

QSize A4Page() {
  const double inches = PixelsPerInch / 25.4;
  return {static_cast<int>((210 - 2 * PageMarginMm) * inches),
          static_cast<int>((297 - 2 * PageMarginMm) * inches)};
}

PlanPages::PlanPages(const CutPlan& plan, const std::vector<PatternGroup>& groups,
                     const QFont& font, QSize page, bool cutList)
    : groups_(groups), page_(page), cutList_(cutList),
      listWidth_(ListWidth(PlanMetrics(QFontMetrics(font).height(), {}), page, cutList)),
      scene_(plan, PlanStyle::Paper(font),
             PlanSceneOptions{page.width(), page.width() - listWidth_, PlanScale::Common, true,
                              false, false}) {
  const PlanMetrics& m = scene_.metrics();
  footer_ = 2 * m.line;
  parts_.push_back(QStringLiteral("Parts"));
  for (const PartsListEntry& entry : scene_.totals()->parts)
    for (QString& line : WrapWords(PartsListLine(plan, entry), page.width() - 2 * m.margin, m))
      parts_.push_back(std::move(line));
  int top = scene_.header().height;
  starts_.push_back(0);
  for (size_t b = 0; b < blocks(); ++b) {
    const RowLayout row = b < groups.size() ? scene_.layoutRow(groups[b]) : RowLayout();
    const int height = blockHeight(b, &row);
    // A page full before its first row (a header as tall as the page) takes no row.
    if (top + height > body() && (top > pageTop(count() - 1) || top >= body())) {
      starts_.push_back(b);
      top = pageTop(count() - 1);
    }
    // A row taller than the room is scaled to it.
    top += std::min(height, body() - top);
  }
}

int PlanPages::pageTop(int page) const {
  // The header of a plan of very many parts is scaled to the page rather than cut.
  return page == 0 ? std::min(scene_.header().height, body())
                   : scene_.metrics().headingHeight + scene_.metrics().line / 2;
}

PlanPages::CutListBlock PlanPages::cutList(size_t group, const RowLayout& row) const {
  const PlanMetrics& m = scene_.metrics();
  const PatternGroup& g = groups_[group];
  auto words = [](const QStringList& lines) {
    return std::vector<QString>(lines.begin(), lines.end());
  };
  const std::vector<QString> each = words(CutList(scene_.plan(), g.first));
  const std::vector<QString> all =
      g.rods > 1 ? words(CutTotals(scene_.plan(), g.first, g.rods)) : std::vector<QString>();
  const QString rods = QStringLiteral("x ") + QString::number(g.rods) + QStringLiteral(" rods: ");
  CutListBlock beside{{QStringLiteral("Cut list")}, false};
  const int width = listWidth_ - m.margin / 2;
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
  CutListBlock below{{}, true};
  const int across = page_.width() - 2 * m.margin;
  add(below, QStringLiteral("Cut list: "), each, across);
  if (!all.empty()) add(below, rods, all, across);
  return below;
}

int PlanPages::blockHeight(size_t block, const RowLayout* row) const {
  const PlanMetrics& m = scene_.metrics();
  if (block >= groups_.size()) return block == groups_.size() ? m.line * 2 : m.line;
  if (!cutList_) return row->height;
  const CutListBlock list = cutList(block, *row);
  const int lines = static_cast<int>(list.lines.size()) * m.line;
  return list.below ? row->height + lines
                    : std::max(row->height, m.headingHeight + lines + m.rowGap);
}

int64_t PlanPages::items() const {
  // Each page's background, number and running title.
  int64_t items = scene_.headerItems() + 3 * count() + scene_.plan().title.size() * count();
  for (size_t g = 0; g < groups_.size(); ++g) {
    const RowLayout row = scene_.layoutRow(groups_[g]);
    items += scene_.rowItems(groups_[g], row);
    if (cutList_)
      for (const QString& line : cutList(g, row).lines)
        items += line.size();
  }
  for (const QString& line : parts_)
    items += line.size();
  return items;
}

void PlanPages::paint(QPainter& painter, int page) const {
  const PlanStyle& style = scene_.style();
  const PlanMetrics& m = scene_.metrics();
  painter.fillRect(QRect(QPoint(0, 0), page_), style.base);
  const int lineWidth = page_.width() - 2 * m.margin;
  auto line = [&](int y, const QString& text, const QFont& font, int x) {
    painter.setFont(font);
    painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
  };
  painter.setPen(style.text);
  if (page == 0) {
    painter.save();
    if (scene_.header().height > body()) {
      const double scale = static_cast<double>(body()) / scene_.header().height;
      painter.scale(scale, scale);
    }
    scene_.paintHeader(painter);
    painter.restore();
  } else {
    // The title in bold, a tenth or so wider than it is measured.
    line(m.line / 4,
         ElideText(scene_.header().title + QStringLiteral(" (continued)"), lineWidth * 8 / 10, m),
         style.bold, m.margin);
  }
  int top = pageTop(page);
  const size_t end = static_cast<size_t>(page) + 1 < starts_.size()
                         ? starts_[static_cast<size_t>(page) + 1]
                         : blocks();
  const int rowWidth = page_.width() - listWidth_;
  for (size_t b = starts_[static_cast<size_t>(page)]; b < end; ++b) {
    if (b >= groups_.size()) {
      const size_t at = b - groups_.size();
      painter.setPen(style.text);
      line(top + (at == 0 ? m.line / 2 : 0), parts_[at], at == 0 ? style.bold : style.font,
           m.margin);
      top += blockHeight(b, nullptr);
      continue;
    }
    const RowLayout row = scene_.layoutRow(groups_[b]);
    const int height = blockHeight(b, &row);
    const int room = body() - top;
    painter.save();
    painter.translate(0, top);
    if (height > room) {
      // Scaled, not cut: the whole row on what is left of the page.
      const double scale = static_cast<double>(room) / height;
      painter.scale(scale, scale);
    }
    scene_.paintRow(painter, groups_[b], row);
    if (cutList_) {
      painter.setPen(style.text);
      const CutListBlock list = cutList(b, row);
      int y = list.below ? row.height - m.rowGap / 2 : m.headingHeight;
      const int x = list.below ? m.margin : rowWidth + m.margin / 2;
      for (size_t i = 0; i < list.lines.size(); ++i) {
        line(y, list.lines[i], i == 0 && !list.below ? style.bold : style.font, x);
        y += m.line;
      }
    }
    painter.restore();
    top += std::min(height, room);
  }
  painter.setFont(style.font);
  painter.setPen(style.text);
  painter.drawText(QRect(0, page_.height() - m.line - 2, page_.width(), m.line),
                   Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Page %1 of %2").arg(page + 1).arg(count()));
}

bool PaintPlanPages(QPagedPaintDevice& device, const CutPlan& plan,
                    const std::vector<PatternGroup>& groups, const QFont& font, bool cutList,
                    const std::string& what, const PlanProgress& progress) {
  if (device.width() <= 0 || device.height() <= 0 || device.logicalDpiY() <= 0)
    throw Exception(what + ": the page has no room to print on");
  // The device's pixels per figure pixel, and its printable area in figure pixels.
  const double scale = static_cast<double>(device.logicalDpiY()) / PixelsPerInch;
  const QSize page(static_cast<int>(device.width() / scale),
                   static_cast<int>(device.height() / scale));
  const PlanPages pages(plan, groups, font, page, cutList);
  CheckVectorItems(pages.items(), what);
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int i = 0; i < pages.count(); ++i) {
    if (progress && !progress(i, pages.count())) throw Exception(what + ": cancelled");
    if (i > 0 && !device.newPage()) return false;
    painter.save();
    painter.scale(scale, scale);
    pages.paint(painter, i);
    painter.restore();
  }
  if (progress && !progress(pages.count(), pages.count())) throw Exception(what + ": cancelled");
  return painter.end();
}

void WritePlan(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QString& path,
               const QFont& font, const PlanSaveOptions& options) {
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
      return PaintPlanPages(writer, plan, groups, font, options.cutList, what, progress);
    });
    return;
  }
  if (options.width < 100) CannotWrite(file, "the picture is narrower than 100 pixels");
  SaveFigure(
      PlanPicture(plan, groups, font, options, format == TPictureFormat::Svg, progress, what), file,
      options.pngScale);
}

} // namespace RodDisplay
