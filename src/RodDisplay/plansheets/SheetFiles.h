#pragma once
// The cutting sheets and the labels written as PDF files, page by page with progress and a way
// to stop. A file is written whole or not at all: a failure or a stop leaves no file and an
// existing one as it was.

#include <RodDisplay/plan/CutPlan.h>
#include <RodDisplay/plansheets/LabelSheets.h>

#include <QString>

#include <functional>
#include <string>

namespace RodDisplay {

// Called after each page with the pages done and the pages in all; returning false stops.
using PageProgress = std::function<bool(int done, int pages)>;

// The cutting sheets on A4 pages, `printed` in each page's header. Returns false when progress
// stopped it. Raises Exception "Cannot write <path>: <reason>" for a plan with problems (the
// first of them), too many pages, or a file that cannot be written.
bool SaveCuttingSheets(const CutPlan& plan, const std::string& path, const QString& printed,
                       const PageProgress& progress = {});

// The labels on the layout's paper, as SaveCuttingSheets writes the sheets.
bool SaveLabels(const CutPlan& plan, const std::string& path, const LabelLayout& layout,
                const PageProgress& progress = {});

} // namespace RodDisplay
