/*
 * Each method builds its dialog on the stack over the active window, blocks in exec until the user
 * closes it, and turns the outcome into plain results. Strings and colours cross between the
 * model's types and Qt's through the QtConvert helpers. Where the user can cancel, that is
 * reported by false or null, and the caller's output arguments keep their values.
 */
#include <RodDisplay/platform/qt/QtDialogs.h>

#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

#include <algorithm>

namespace RodDisplay {

bool QtDialogService::PickColor(TColor& color) {
  QColorDialog dialog(ToQColor(color), QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return false;
  color = FromQColor(dialog.selectedColor());
  return true;
}

void QtDialogService::Message(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(title_), ToQString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  // A message may quote a path or a caption: shown as it is, never read as markup.
  box.setTextFormat(Qt::PlainText);
  // Runs a nested event loop, so timers and posted events are still handled before this returns.
  box.exec();
}

void QtDialogService::Error(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, ToQString(title), ToQString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool QtDialogService::ChooseSaveFile(const std::string& title, const std::vector<TFileType>& types,
                                     std::string& path, size_t& type) {
  // One filter per type in the order given, since the chosen index is recovered from this list.
  // Description "Bitmap" with extension "bmp" becomes "Bitmap (*.bmp)".
  QStringList filters;
  for (const TFileType& fileType : types)
    filters << ToQString(fileType.Description + " (*." + fileType.Extension + ")");
  QFileDialog dialog(QApplication::activeWindow(), ToQString(title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile lets the user type the name of a file that does not exist yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  path = FromQString(dialog.selectedFiles().front());
  // Finds the chosen filter by its text: the second of two filters gives 1. A filter that is not
  // in the list gives -1, which becomes 0, the first type. Two types with identical text both give
  // the index of the first.
  type = static_cast<size_t>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
  return true;
}

std::unique_ptr<QPagedPaintDevice> QtDialogService::ChoosePrinter() {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The dialog writes the user's choices into the printer through a plain pointer. Declared after
  // the printer, it is destroyed first, and the printer then passes to the caller.
  QPrintDialog dialog(printer.get(), QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  return printer;
}

} // namespace RodDisplay
