#pragma once
// The cutting sheets and the labels on paper: painted page by page on a PDF writer or a printer,
// with progress and a way to stop, and written as PDF files through the one whole-file writer
// (qtdraw/TrustedFile.h): a failure or a stop leaves no file and an existing one as it was.
//
// Both have a bound on their pages (100,000 each, far past any stack of paper), checked before
// anything is painted or a file is made, so that a plan of any size is either paper or an error
// with its cause.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plansheets/LabelSheets.h>

#include <QString>

#include <functional>
#include <string>

class QPagedPaintDevice;

namespace RodDisplay {

// Called after each page with the pages done and the pages in all; returning false stops.
using SheetProgress = std::function<bool(int done, int pages)>;

// The sheets' margin from the paper's edge, in millimetres, where a device leaves less.
constexpr double SheetMarginMm = 12;

// Paints the cutting sheets on the device's pages, each within its paintable area and the
// sheets' margin, `printed` in each page's header. Returns false when progress stopped it.
// Raises Exception "<what>: <reason>" for a plan with problems (the first of them), too many
// pages, a page too small, or a device that cannot be painted on.
bool PaintCuttingSheets(QPagedPaintDevice& device, const CutPlan& plan, const QString& printed,
                        const std::string& what, const SheetProgress& progress = {});

// Paints the labels on the device's pages, each sticker where the layout puts it from the
// paper's corner (the device's pages should be the layout's paper), as PaintCuttingSheets paints
// the sheets.
bool PaintLabels(QPagedPaintDevice& device, const CutPlan& plan, const LabelLayout& layout,
                 const std::string& what, const SheetProgress& progress = {});

// The cutting sheets as a PDF of A4 pages. Returns false, leaving no file, when progress stopped
// it. Raises Exception "Cannot write <path>: <reason>" when the path does not name a PDF, for
// the reasons PaintCuttingSheets gives, or when the file cannot be written.
bool SaveCuttingSheets(const CutPlan& plan, const std::string& path, const QString& printed,
                       const SheetProgress& progress = {});

// The labels as a PDF of the layout's paper, as SaveCuttingSheets writes the sheets.
bool SaveLabels(const CutPlan& plan, const std::string& path, const LabelLayout& layout,
                const SheetProgress& progress = {});

} // namespace RodDisplay
