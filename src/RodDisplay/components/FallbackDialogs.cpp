#include <RodDisplay/components/FallbackDialogs.h>

#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QApplication>
#include <QMessageBox>
#include <QtDebug>

namespace RodDisplay {

namespace {

class FallbackDialogs final : public DialogService {
public:
  bool PickColor(TColor&) override { return false; }
  void Message(const std::string& text) override { Show(QMessageBox::NoIcon, {}, text); }
  void Error(const std::string& title, const std::string& text) override {
    Show(QMessageBox::Critical, title, text);
  }

private:
  // A message box needs the widgets of a QApplication; a program without one (a command-line
  // tool drawing rods, say) gets the text on its warning channel instead.
  static void Show(QMessageBox::Icon icon, const std::string& title, const std::string& text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
      if (title.empty())
        qWarning().noquote() << ToQString(text);
      else
        qWarning().noquote() << ToQString(title) + QStringLiteral(": ") + ToQString(text);
      return;
    }
    QMessageBox box(icon,
                    title.empty() ? QGuiApplication::applicationDisplayName() : ToQString(title),
                    ToQString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
  }
};

} // namespace

void UseFallbackDialogs() {
  static FallbackDialogs fallback;
  SetFallbackDialogService(&fallback);
}

} // namespace RodDisplay
