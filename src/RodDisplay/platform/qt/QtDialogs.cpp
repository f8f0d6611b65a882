#include <RodDisplay/platform/qt/QtDialogs.h>

#include <RodDisplay/platform/graphics/QtConvert.h>

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>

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
  box.exec();
}

void QtDialogService::Error(const std::string& title, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, ToQString(title), ToQString(text), QMessageBox::Ok,
                  QApplication::activeWindow());
  box.exec();
}

} // namespace RodDisplay
