// The plan view's cutting sheets and labels: written to PDF files and printed from the sheets'
// own painters, as rodplan writes them.

#include <RodDisplay/widgets/PlanView.h>

#include <RodDisplay/plansheets/SheetFiles.h>
#include <RodDisplay/widgets/EdgeGuard.h>

#include <QDate>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace RodDisplay {

namespace {

// The day in each sheet's header: unambiguous in any workshop.
QString Today() {
  return QDate::currentDate().toString(Qt::ISODate);
}

// The label layout the options name; raises Exception "<what>: Unknown label layout ...".
LabelLayout LayoutOf(const PlanSaveOptions& options, const std::string& what) {
  try {
    return LabelLayoutNamed(options.labelLayout.toStdString());
  } catch (const Exception& e) {
    throw Exception(what + ": " + e.Message());
  }
}

} // namespace

bool PlanView::savePaper(const QString& path, const PlanSaveOptions& options,
                         const PageProgress& progress) {
  if (!plan()) {
    report(QStringLiteral("Cannot write %1: no plan is shown").arg(path));
    return false;
  }
  bool written = false;
  const std::string file = path.toStdString();
  const SheetProgress pages = [&](int done, int total) {
    return !progress || progress(done, total);
  };
  std::optional<QString> failure = Guarded([&] {
    written = options.paper == PlanPaper::Sheets
                  ? SaveCuttingSheets(*plan(), file, Today(), pages)
                  : SaveLabels(*plan(), file, LayoutOf(options, "Cannot write " + file), pages);
  });
  // Stopped, as a plan's save is: no file, and the save says so.
  if (!failure && !written)
    failure = QStringLiteral("Cannot write ") + path + QStringLiteral(": cancelled");
  if (failure) report(*failure);
  return !failure;
}

bool PlanView::print(QPrinter& printer, const PlanSaveOptions& options,
                     const PageProgress& progress) {
  if (options.paper == PlanPaper::Plan) return print(printer, options.cutList, progress);
  return printPaper(printer, options, progress);
}

bool PlanView::printPaper(QPrinter& printer, const PlanSaveOptions& options,
                          const PageProgress& progress) {
  if (!plan()) {
    report(QStringLiteral("Cannot print: no plan is shown"));
    return false;
  }
  // A stop aborts the print run while it is being painted, so that no part of it is printed.
  const SheetProgress stop = [&](int done, int pages) {
    if (!progress || progress(done, pages)) return true;
    printer.abort();
    return false;
  };
  bool printed = false;
  const std::string what = "Cannot print";
  const std::optional<QString> failure = Guarded([&] {
    if (options.paper == PlanPaper::Sheets) {
      printed = PaintCuttingSheets(printer, *plan(), Today(), what, stop);
      return;
    }
    const LabelLayout layout = LayoutOf(options, what);
    // The stickers are placed from the paper's corner, on the paper they come on.
    printer.setPageLayout(
        QPageLayout(QPageSize(QSizeF(layout.paperWidth, layout.paperHeight), QPageSize::Millimeter,
                              QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    printer.setFullPage(true);
    printed = PaintLabels(printer, *plan(), layout, what, stop);
  });
  if (failure) report(*failure);
  return !failure && printed;
}

} // namespace RodDisplay
