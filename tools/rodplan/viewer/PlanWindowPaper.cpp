// The window's paper for the workshop: the cutting sheets and the labels saved as PDF or printed,
// each with a progress dialog that can stop it.

#include "PlanWindow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>

namespace RodPlan {

namespace {

using RodDisplay::PlanPaper;

// Shows the progress of the pages in the dialog; false once it is cancelled.
RodDisplay::PlanView::PageProgress ShownIn(QProgressDialog& dialog) {
  // The lambda holds the dialog by reference, so the dialog must outlive the savePlan or print
  // call that uses it; savePaper and printPaper both keep it on their own stack for that time.
  return [&dialog](int done, int pages) {
    // The page count is known only once pages are reported: the dialogs start with a range of 0 to
    // 0, so the maximum is set before the value is measured against it.
    dialog.setMaximum(pages);
    // A modal progress dialog runs the events here, so that its Cancel is seen.
    dialog.setValue(done);
    return !dialog.wasCanceled();
  };
}

QString PaperName(PlanPaper paper) {
  return paper == PlanPaper::Sheets ? QObject::tr("cutting sheets") : QObject::tr("labels");
}

RodDisplay::PlanSaveOptions PaperOptions(PlanPaper paper, const QString& labelLayout) {
  RodDisplay::PlanSaveOptions options;
  options.paper = paper;
  options.labelLayout = labelLayout;
  return options;
}

} // namespace

// The object names stay the same while the texts are translated, so code can find an action by
// name in any language. The marked letters s, l, h and b differ, and a new entry needs one of its
// own.
void PlanWindow::addPaperActions(QMenu* file) {
  const struct {
    const char* name;
    QString text;
    void (PlanWindow::*slot)();
  } actions[] = {
      {"saveSheets", tr("Save &sheets as PDF..."), &PlanWindow::saveSheetsWithDialog},
      {"saveLabels", tr("Save &labels as PDF..."), &PlanWindow::saveLabelsWithDialog},
      {"printSheets", tr("Print s&heets..."), &PlanWindow::printSheetsWithDialog},
      {"printLabels", tr("Print la&bels..."), &PlanWindow::printLabelsWithDialog},
  };
  for (const auto& action : actions)
    file->addAction(action.text, this, action.slot)->setObjectName(action.name);
}

// True only when the view wrote the paper. A cancelled save gives false without a message, since
// the user knows of it; any other failure shows the view's last error.
bool PlanWindow::savePaper(const QString& path, PlanPaper paper, const QString& labelLayout) {
  QProgressDialog progress(tr("Writing the %1...").arg(PaperName(paper)), tr("Cancel"), 0, 0, this);
  progress.setWindowModality(Qt::WindowModal);
  // Work expected to end within 300 ms shows no dialog, so a short plan does not make one flash.
  progress.setMinimumDuration(300);
  if (view_->savePlan(path, PaperOptions(paper, labelLayout), ShownIn(progress))) return true;
  if (!progress.wasCanceled())
    QMessageBox::warning(this, tr("Cannot save %1").arg(QFileInfo(path).fileName()),
                         view_->lastError());
  return false;
}

// Prints with printer_ as it stands, so whoever calls this sets the printer up first, as
// printPaperWithDialog does. Cancelling is silent here too.
bool PlanWindow::printPaper(PlanPaper paper, const QString& labelLayout) {
  QProgressDialog progress(tr("Printing the %1...").arg(PaperName(paper)), tr("Cancel"), 0, 0,
                           this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  if (view_->print(printer_, PaperOptions(paper, labelLayout), ShownIn(progress))) return true;
  if (!progress.wasCanceled())
    QMessageBox::warning(this, tr("Cannot print the %1").arg(PaperName(paper)), view_->lastError());
  return false;
}

// A null string means the dialog was cancelled, which the callers test with isNull. An accepted
// layout is remembered at once, so it is offered again even if the file or print dialog after it
// is cancelled.
QString PlanWindow::askLabelLayout() {
  QInputDialog dialog(this);
  dialog.setWindowTitle(tr("Label layout"));
  dialog.setLabelText(tr("Stickers on A4, or a roll of labels W by H mm (roll-WxH):"));
  dialog.setComboBoxItems({QStringLiteral("a4-3x8"), QStringLiteral("a4-3x7"),
                           QStringLiteral("a4-2x7"), QStringLiteral("roll-62x29"),
                           QStringLiteral("roll-100x50")});
  // Editable, so that a roll size outside the list, such as roll-80x40, can be typed, and shown
  // again when it is the remembered one.
  dialog.setComboBoxEditable(true);
  dialog.setTextValue(labelLayout_);
  if (dialog.exec() != QDialog::Accepted) return {};
  labelLayout_ = dialog.textValue().trimmed();
  return labelLayout_;
}

// Only labels ask for a layout; sheets pass the remembered one along unasked.
void PlanWindow::savePaperWithDialog(PlanPaper paper) {
  if (!view_->plan()) return;
  const QString layout = paper == PlanPaper::Labels ? askLabelLayout() : labelLayout_;
  if (layout.isNull()) return;
  const QString suffix =
      paper == PlanPaper::Sheets ? QStringLiteral("-sheets.pdf") : QStringLiteral("-labels.pdf");
  // For a plan named frame.v2.json the dialog suggests frame.v2-sheets.pdf or frame.v2-labels.pdf:
  // only the last extension is dropped.
  QString path = QFileDialog::getSaveFileName(
      this, paper == PlanPaper::Sheets ? tr("Save sheets as PDF") : tr("Save labels as PDF"),
      lastDirectory() + "/" + QFileInfo(path_).completeBaseName() + suffix, tr("PDF (*.pdf)"));
  if (path.isEmpty()) return;
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
  // Done before the writing, so the folder is remembered even when the save fails or is stopped.
  rememberDirectory(path);
  savePaper(path, paper, layout);
}

void PlanWindow::printPaperWithDialog(PlanPaper paper) {
  if (!view_->plan()) return;
  const QString layout = paper == PlanPaper::Labels ? askLabelLayout() : labelLayout_;
  if (layout.isNull()) return;
  // The dialog works on printer_ itself, so what is chosen there is what printPaper prints with.
  QPrintDialog dialog(&printer_, this);
  dialog.setWindowTitle(paper == PlanPaper::Sheets ? tr("Print sheets") : tr("Print labels"));
  if (dialog.exec() != QDialog::Accepted) return;
  printPaper(paper, layout);
}

// This slot and the three below only fix the paper, because the table in addPaperActions takes
// member functions without arguments.
void PlanWindow::saveSheetsWithDialog() {
  savePaperWithDialog(PlanPaper::Sheets);
}

void PlanWindow::saveLabelsWithDialog() {
  savePaperWithDialog(PlanPaper::Labels);
}

void PlanWindow::printSheetsWithDialog() {
  printPaperWithDialog(PlanPaper::Sheets);
}

void PlanWindow::printLabelsWithDialog() {
  printPaperWithDialog(PlanPaper::Labels);
}

} // namespace RodPlan
