#include <RodDisplay/planfigure/PlanOutput.h>

#include <RodDisplay/platform/qtdraw/BeginPainter.h>
#include <RodDisplay/platform/qtdraw/OutputLimits.h>
#include <RodDisplay/platform/qtdraw/TrustedFile.h>
#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/planfigure/PlanText.h>

#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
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

PlanMetrics MetricsFor(const QFont& font) {
  const QFontMetrics metrics(font);
  return PlanMetrics(metrics.height(),
                     [metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

[[noreturn]] void CannotWrite(const QString& path, const QString& reason) {
  RodDisplay::CannotWrite(path.toStdString(), reason.toStdString());
}

// The whole plan (or one row) as one figure of the options' width.
struct Figure {
  Figure(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QFont& font,
         const PlanSaveOptions& options)
      : plan_(plan), groups_(groups), options_(options), style_(PlanStyle::Paper(FigureFont(font))),
        metrics_(MetricsFor(style_.font)), colors_(plan),
        frame_(plan, options.width, options.scale, metrics_) {
    if (options.row < 0) {
      header_ = LayoutHeader(plan, plan.summary(), colors_, options.width, metrics_);
      height_ = header_.height;
      for (const PatternGroup& group : groups)
        height_ += LayoutRow(plan, group, frame_, metrics_, options.cutPositions).height;
    } else {
      if (static_cast<size_t>(options.row) >= groups.size()) throw ERangeError();
      height_ = Row(groups[static_cast<size_t>(options.row)]).height;
    }
  }

  RowLayout Row(const PatternGroup& group) const {
    return LayoutRow(plan_, group, frame_, metrics_, options_.cutPositions);
  }

  QSize size() const { return {options_.width, height_}; }

  void paint(QPainter& painter) const {
    if (options_.row >= 0) {
      const PatternGroup& group = groups_[static_cast<size_t>(options_.row)];
      PaintRow(painter, plan_, group, Row(group), options_.width, metrics_, style_, colors_);
      return;
    }
    PaintHeader(painter, header_, options_.width, metrics_, style_);
    int top = header_.height;
    for (const PatternGroup& group : groups_) {
      const RowLayout row = Row(group);
      painter.save();
      painter.translate(0, top);
      PaintRow(painter, plan_, group, row, options_.width, metrics_, style_, colors_);
      painter.restore();
      top += row.height;
    }
  }

  const CutPlan& plan_;
  const std::vector<PatternGroup>& groups_;
  PlanSaveOptions options_;
  PlanStyle style_;
  PlanMetrics metrics_;
  PartColors colors_;
  PlanFrame frame_;
  HeaderLayout header_;
  int height_ = 0;
};

bool WriteSvg(QIODevice& file, const Figure& figure, const std::string& what) {
  QSvgGenerator generator;
  generator.setOutputDevice(&file);
  generator.setResolution(PixelsPerInch);
  generator.setSize(figure.size());
  generator.setViewBox(QRect(QPoint(0, 0), figure.size()));
  generator.setTitle(PlanString(figure.plan_.title));
  QPainter painter;
  BeginPainter(painter, generator, what);
  figure.paint(painter);
  return painter.end();
}

// `pixels` is the figure's size at the scale, checked against the picture limit.
bool WritePng(QIODevice& file, const Figure& figure, QSize pixels, double scale,
              const std::string& what) {
  QImage image(pixels, QImage::Format_RGB32);
  if (image.isNull()) return false;
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter;
  BeginPainter(painter, image, what);
  figure.paint(painter);
  painter.end();
  return image.save(&file, "PNG");
}

} // namespace

QSize A4Page() {
  const double inches = PixelsPerInch / 25.4;
  return {static_cast<int>((210 - 2 * PageMarginMm) * inches),
          static_cast<int>((297 - 2 * PageMarginMm) * inches)};
}

PlanPages::PlanPages(const CutPlan& plan, const std::vector<PatternGroup>& groups,
                     const QFont& font, QSize page, bool cutList)
    : plan_(plan), groups_(groups), page_(page), cutList_(cutList), style_(PlanStyle::Paper(font)),
      metrics_(MetricsFor(font)), colors_(plan) {
  listWidth_ = cutList ? std::min(page.width() / 4, 12 * metrics_.line) : 0;
  frame_ =
      std::make_unique<PlanFrame>(plan, page.width() - listWidth_, PlanScale::Common, metrics_);
  header_ = LayoutHeader(plan, plan.summary(), colors_, page.width(), metrics_);
  footer_ = 2 * metrics_.line;
  const int body = page.height() - footer_;
  int top = header_.height;
  starts_.push_back(0);
  for (size_t g = 0; g < groups.size(); ++g) {
    const int height = rowHeight(LayoutRow(plan, groups[g], *frame_, metrics_, true), g);
    if (top > 0 && top + height > body) {
      starts_.push_back(g);
      top = 0;
    }
    top += height;
  }
}

PlanPages::~PlanPages() = default;

int PlanPages::rowHeight(const RowLayout& row, size_t group) const {
  if (!cutList_) return row.height;
  const int lines = static_cast<int>(CutList(plan_, groups_[group].first).size()) + 1;
  return std::max(row.height, metrics_.headingHeight + lines * metrics_.line + metrics_.rowGap);
}

void PlanPages::paint(QPainter& painter, int page) const {
  painter.fillRect(QRect(QPoint(0, 0), page_), style_.base);
  int top = 0;
  if (page == 0) {
    PaintHeader(painter, header_, page_.width(), metrics_, style_);
    top = header_.height;
  }
  const size_t end = static_cast<size_t>(page) + 1 < starts_.size()
                         ? starts_[static_cast<size_t>(page) + 1]
                         : groups_.size();
  const int rowWidth = page_.width() - listWidth_;
  for (size_t g = starts_[static_cast<size_t>(page)]; g < end; ++g) {
    const RowLayout row = LayoutRow(plan_, groups_[g], *frame_, metrics_, true);
    painter.save();
    painter.translate(0, top);
    painter.setClipRect(QRect(0, 0, rowWidth, row.height));
    PaintRow(painter, plan_, groups_[g], row, rowWidth, metrics_, style_, colors_);
    painter.setClipping(false);
    if (cutList_) {
      painter.setFont(style_.bold);
      painter.setPen(style_.text);
      int y = metrics_.headingHeight;
      const int x = rowWidth + metrics_.margin / 2;
      painter.drawText(QPoint(x, y + QFontMetrics(style_.bold).ascent()),
                       QStringLiteral("Cut list"));
      painter.setFont(style_.font);
      for (const QString& line : CutList(plan_, groups_[g].first)) {
        y += metrics_.line;
        painter.drawText(QPoint(x, y + QFontMetrics(style_.font).ascent()), line);
      }
    }
    painter.restore();
    top += rowHeight(row, g);
  }
  painter.setFont(style_.font);
  painter.setPen(style_.text);
  painter.drawText(QRect(0, page_.height() - metrics_.line - 2, page_.width(), metrics_.line),
                   Qt::AlignHCenter | Qt::AlignBottom,
                   QStringLiteral("Page %1 of %2").arg(page + 1).arg(count()));
}

bool PaintPlanPages(QPagedPaintDevice& device, const CutPlan& plan,
                    const std::vector<PatternGroup>& groups, const QFont& font, bool cutList) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  // The device's pixels per figure pixel, and its printable area in figure pixels.
  const double scale = static_cast<double>(device.logicalDpiY()) / PixelsPerInch;
  const QSize page(static_cast<int>(device.width() / scale),
                   static_cast<int>(device.height() / scale));
  const PlanPages pages(plan, groups, font, page, cutList);
  for (int i = 0; i < pages.count(); ++i) {
    if (i > 0 && !device.newPage()) return false;
    painter.save();
    painter.scale(scale, scale);
    pages.paint(painter, i);
    painter.restore();
  }
  return painter.end();
}

void WritePlan(const CutPlan& plan, const std::vector<PatternGroup>& groups, const QString& path,
               const QFont& font, const PlanSaveOptions& options) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != "pdf" && suffix != "svg" && suffix != "png")
    CannotWrite(path, QStringLiteral("the name must end in .pdf, .svg or .png"));
  if (suffix == "pdf") {
    WriteWholeFile(path.toStdString(), [&](QIODevice& file) {
      QPdfWriter writer(&file);
      writer.setResolution(PixelsPerInch);
      writer.setTitle(PlanString(plan.title));
      writer.setCreator(QStringLiteral("RodDisplay plan view"));
      writer.setPageLayout(
          QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                      QMarginsF(PageMarginMm, PageMarginMm, PageMarginMm, PageMarginMm),
                      QPageLayout::Millimeter));
      return PaintPlanPages(writer, plan, groups, font, options.cutList);
    });
    return;
  }
  if (options.width < 100)
    CannotWrite(path, QStringLiteral("the picture is narrower than 100 pixels"));
  const std::string what = "Cannot write " + path.toStdString();
  const Figure figure(plan, groups, font, options);
  // A scale that is not a finite number above 0, or a picture beyond the limit of one, is an
  // error before any pixel is made.
  const QSize pixels =
      suffix == "png"
          ? PixelSizeAt({figure.size().width(), figure.size().height()}, options.pngScale, what)
          : QSize();
  WriteWholeFile(path.toStdString(), [&](QIODevice& file) {
    return suffix == "svg" ? WriteSvg(file, figure, what)
                           : WritePng(file, figure, pixels, options.pngScale, what);
  });
}

} // namespace RodDisplay
