#include <RodDisplay/planfigure/PlanOutput.h>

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

// The whole plan (or one row) as one figure of the options' width: its size and items counted
// from the rows' layouts before anything is painted.
TFigure PlanFigure(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QFont& font,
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
                              false}) {
  footer_ = 2 * scene_.metrics().line;
  const int body = page.height() - footer_;
  int top = scene_.header().height;
  starts_.push_back(0);
  for (size_t g = 0; g < groups.size(); ++g) {
    const int height = rowHeight(scene_.layoutRow(groups[g]), g);
    if (top > 0 && top + height > body) {
      starts_.push_back(g);
      top = 0;
    }
    top += height;
  }
}

int PlanPages::rowHeight(const RowLayout& row, size_t group) const {
  if (!cutList_) return row.height;
  const PlanMetrics& m = scene_.metrics();
  const int lines = static_cast<int>(CutList(scene_.plan(), groups_[group].first).size()) + 1;
  return std::max(row.height, m.headingHeight + lines * m.line + m.rowGap);
}

int64_t PlanPages::items() const {
  // Each page's background and number.
  int64_t items = scene_.headerItems() + 2 * count();
  for (const PatternGroup& group : groups_) {
    items += scene_.rowItems(group, scene_.layoutRow(group));
    if (cutList_)
      for (const QString& line : CutList(scene_.plan(), group.first))
        items += line.size();
  }
  return items;
}

void PlanPages::paint(QPainter& painter, int page) const {
  const PlanStyle& style = scene_.style();
  const PlanMetrics& m = scene_.metrics();
  painter.fillRect(QRect(QPoint(0, 0), page_), style.base);
  int top = 0;
  if (page == 0) {
    scene_.paintHeader(painter);
    top = scene_.header().height;
  }
  const size_t end = static_cast<size_t>(page) + 1 < starts_.size()
                         ? starts_[static_cast<size_t>(page) + 1]
                         : groups_.size();
  const int rowWidth = page_.width() - listWidth_;
  for (size_t g = starts_[static_cast<size_t>(page)]; g < end; ++g) {
    const RowLayout row = scene_.layoutRow(groups_[g]);
    painter.save();
    painter.translate(0, top);
    painter.setClipRect(QRect(0, 0, rowWidth, row.height));
    scene_.paintRow(painter, groups_[g], row);
    painter.setClipping(false);
    if (cutList_) {
      painter.setFont(style.bold);
      painter.setPen(style.text);
      int y = m.headingHeight;
      const int x = rowWidth + m.margin / 2;
      painter.drawText(QPoint(x, y + QFontMetrics(style.bold).ascent()),
                       QStringLiteral("Cut list"));
      painter.setFont(style.font);
      for (const QString& line : CutList(scene_.plan(), groups_[g].first)) {
        y += m.line;
        painter.drawText(QPoint(x, y + QFontMetrics(style.font).ascent()), line);
      }
    }
    painter.restore();
    top += rowHeight(row, g);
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
  SaveFigure(PlanFigure(plan, groups, font, options, format == TPictureFormat::Svg, progress, what),
             file, options.pngScale);
}

} // namespace RodDisplay
