#include <RodDisplay/plansheets/SheetFiles.h>

#include <RodDisplay/plansheets/CuttingSheets.h>
#include <RodDisplay/plansheets/PaperText.h>
#include <RodDisplay/platform/qtdraw/BeginPainter.h>
#include <RodDisplay/platform/qtdraw/TrustedFile.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace RodDisplay {

namespace {

constexpr double PointsPerMm = 72 / 25.4;

// Raised inside the file's write when progress asks to stop, so that the file is dropped.
struct Stopped {};

void RequireValid(const CutPlan& plan, const std::string& what) {
  const std::vector<PlanProblem> problems = plan.validate();
  if (!problems.empty()) throw Exception(what + ": " + problems.front().message);
}

// Runs `make`, giving what it raises the cause `what` unless it names one already.
template <class Make> auto Named(const std::string& what, const Make& make) {
  try {
    return make();
  } catch (const Exception& e) {
    if (e.Message().starts_with(what + ": ")) throw;
    throw Exception(what + ": " + e.Message());
  }
}

// The sheets of a valid plan on pages of the layout: within the paintable area and the margin.
CuttingSheets SheetsOn(const QPageLayout& layout, const CutPlan& plan, const QString& printed,
                       const std::string& what) {
  const double margin = SheetMarginMm * PointsPerMm;
  const QRectF paper = layout.fullRect(QPageLayout::Point);
  const QRectF area = layout.paintRect(QPageLayout::Point)
                          .intersected(paper.adjusted(margin, margin, -margin, -margin));
  return Named(what, [&] { return CuttingSheets(plan, area, printed); });
}

// Paints `pages` pages, each by `paint` in points from the paper's top left corner.
template <class Paint>
bool PaintPages(QPagedPaintDevice& device, int pages, const std::string& what,
                const SheetProgress& progress, const Paint& paint) {
  if (device.logicalDpiX() <= 0 || device.logicalDpiY() <= 0)
    throw Exception(what + ": the page has no room to print on");
  // The device paints from the corner of its paintable area, in its own pixels.
  const QPointF corner = device.pageLayout().paintRect(QPageLayout::Point).topLeft();
  QPainter painter;
  BeginPainter(painter, device, what);
  for (int page = 0; page < pages; ++page) {
    if (page > 0 && !device.newPage()) throw Exception(what + ": a new page could not be started");
    painter.save();
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    painter.translate(-corner);
    Named(what, [&] { paint(painter, page); });
    painter.restore();
    if (progress && !progress(page + 1, pages)) {
      painter.end();
      return false;
    }
  }
  if (!painter.end()) throw Exception(what + ": the pages could not be finished");
  return true;
}

// Writes a PDF of pages of the layout, painted by `paint` on its writer; false when stopped.
template <class Paint>
bool WritePdf(const CutPlan& plan, const std::string& path, const QPageLayout& layout,
              const Paint& paint) {
  if (QFileInfo(QString::fromStdString(path)).suffix().toLower() != QLatin1String("pdf"))
    CannotWrite(path, "the name must end in .pdf");
  try {
    WriteWholeFile(path, [&](QIODevice& device) {
      QPdfWriter writer(&device);
      writer.setResolution(72);
      writer.setTitle(PaperString(plan.title));
      writer.setPageLayout(layout);
      if (!paint(writer)) throw Stopped();
      return true;
    });
  } catch (const Stopped&) {
    return false;
  }
  return true;
}

} // namespace

bool PaintCuttingSheets(QPagedPaintDevice& device, const CutPlan& plan, const QString& printed,
                        const std::string& what, const SheetProgress& progress) {
  RequireValid(plan, what);
  const CuttingSheets sheets = SheetsOn(device.pageLayout(), plan, printed, what);
  return PaintPages(device, sheets.pageCount(), what, progress,
                    [&](QPainter& painter, int page) { sheets.paint(painter, page); });
}

bool PaintLabels(QPagedPaintDevice& device, const CutPlan& plan, const LabelLayout& layout,
                 const std::string& what, const SheetProgress& progress) {
  RequireValid(plan, what);
  const LabelSheets labels = Named(what, [&] { return LabelSheets(plan, layout); });
  return PaintPages(device, labels.pageCount(), what, progress,
                    [&](QPainter& painter, int page) { labels.paint(painter, page); });
}

bool SaveCuttingSheets(const CutPlan& plan, const std::string& path, const QString& printed,
                       const SheetProgress& progress) {
  const std::string what = "Cannot write " + path;
  const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(SheetMarginMm, SheetMarginMm, SheetMarginMm, SheetMarginMm),
                       QPageLayout::Millimeter);
  // The plan and the pages are checked before the file is made.
  RequireValid(plan, what);
  const CuttingSheets sheets = SheetsOn(a4, plan, printed, what);
  return WritePdf(plan, path, a4, [&](QPdfWriter& writer) {
    return PaintPages(writer, sheets.pageCount(), what, progress,
                      [&](QPainter& painter, int page) { sheets.paint(painter, page); });
  });
}

bool SaveLabels(const CutPlan& plan, const std::string& path, const LabelLayout& layout,
                const SheetProgress& progress) {
  const std::string what = "Cannot write " + path;
  RequireValid(plan, what);
  const LabelSheets labels = Named(what, [&] { return LabelSheets(plan, layout); });
  const QPageLayout paper(QPageSize(QSizeF(labels.pageWidth(), labels.pageHeight()),
                                    QPageSize::Point, QString(), QPageSize::ExactMatch),
                          QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  return WritePdf(plan, path, paper, [&](QPdfWriter& writer) {
    return PaintPages(writer, labels.pageCount(), what, progress,
                      [&](QPainter& painter, int page) { labels.paint(painter, page); });
  });
}

} // namespace RodDisplay
