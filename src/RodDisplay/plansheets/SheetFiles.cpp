#include <RodDisplay/plansheets/SheetFiles.h>

#include <RodDisplay/plansheets/CuttingSheets.h>
#include <RodDisplay/plansheets/PaperText.h>
#include <RodDisplay/platform/qtdraw/BeginPainter.h>
#include <RodDisplay/platform/qtdraw/TrustedFile.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace RodDisplay {

namespace {

constexpr double PointsPerMm = 72 / 25.4;
constexpr double SheetMarginMm = 12;

// Raised inside the file's write when progress asks to stop, so that the file is dropped.
struct Stopped {};

void RequireValid(const CutPlan& plan, const std::string& path) {
  const std::vector<PlanProblem> problems = plan.validate();
  if (!problems.empty()) CannotWrite(path, problems.front().message);
}

// Writes `pages` pages of the size in points, each painted by `paint`, to the file.
template <class Paint>
bool WritePages(const std::string& path, const CutPlan& plan, QSizeF size, int pages,
                const PageProgress& progress, const Paint& paint) {
  try {
    WriteWholeFile(path, [&](QIODevice& device) {
      QPdfWriter writer(&device);
      writer.setResolution(72);
      writer.setTitle(PaperString(plan.title));
      writer.setPageLayout(QPageLayout(QPageSize(size, QPageSize::Point), QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0)));
      QPainter painter;
      BeginPainter(painter, writer, "Cannot write " + path);
      for (int page = 0; page < pages; ++page) {
        if (page > 0 && !writer.newPage()) return false;
        paint(painter, page);
        if (progress && !progress(page + 1, pages)) throw Stopped();
      }
      return painter.end();
    });
  } catch (const Stopped&) {
    return false;
  }
  return true;
}

} // namespace

bool SaveCuttingSheets(const CutPlan& plan, const std::string& path, const QString& printed,
                       const PageProgress& progress) {
  RequireValid(plan, path);
  const QSizeF a4(210 * PointsPerMm, 297 * PointsPerMm);
  const double margin = SheetMarginMm * PointsPerMm;
  const QRectF area(margin, margin, a4.width() - 2 * margin, a4.height() - 2 * margin);
  try {
    const CuttingSheets sheets(plan, area, printed);
    return WritePages(path, plan, a4, sheets.pageCount(), progress,
                      [&](QPainter& painter, int page) { sheets.paint(painter, page); });
  } catch (const Exception& e) {
    if (e.Message().starts_with("Cannot write ")) throw;
    CannotWrite(path, e.Message());
  }
}

bool SaveLabels(const CutPlan& plan, const std::string& path, const LabelLayout& layout,
                const PageProgress& progress) {
  RequireValid(plan, path);
  try {
    const LabelSheets labels(plan, layout);
    return WritePages(path, plan, QSizeF(labels.pageWidth(), labels.pageHeight()),
                      labels.pageCount(), progress,
                      [&](QPainter& painter, int page) { labels.paint(painter, page); });
  } catch (const Exception& e) {
    if (e.Message().starts_with("Cannot write ")) throw;
    CannotWrite(path, e.Message());
  }
}

} // namespace RodDisplay
