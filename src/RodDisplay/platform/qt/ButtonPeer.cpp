// A push button; a click runs the model's Click. Space clicks the focused button, and so does
// Enter, as on the desktops the window was designed for.

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <RodDisplay/platform/controls/Button.h>

#include <QKeyEvent>
#include <QPushButton>

namespace RodDisplay {

namespace {

class ButtonWidget final : public QPushButton {
protected:
  void keyPressEvent(QKeyEvent* event) override {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
      QPushButton::keyPressEvent(event);
      return;
    }
    if (!event->isAutoRepeat()) click();
  }
};

class ButtonPeer final : public QtPeer {
public:
  explicit ButtonPeer(TButton& button) : QtPeer(button, new ButtonWidget), button_(button) {
    QObject::connect(static_cast<QPushButton*>(Widget()), &QPushButton::clicked,
                     [this] { Application().Dispatch([this] { button_.Click(); }); });
  }

protected:
  void Refresh(Change what) override {
    auto* widget = static_cast<QPushButton*>(Widget());
    if (what == Change::Caption) widget->setText(ToQString(button_.Caption()));
    if (what == Change::Font) widget->setFont(ToQFont(button_.Font()));
  }

private:
  TButton& button_;
};

} // namespace

std::unique_ptr<QtPeer> MakeButtonPeer(TButton& button) {
  return std::make_unique<ButtonPeer>(button);
}

} // namespace RodDisplay
