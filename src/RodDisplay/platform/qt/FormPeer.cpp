// A form is a top-level window whose client area is the widget itself: the window manager adds
// the frame that the model's outer size counts.

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/runtime/Checked.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace RodDisplay {

namespace {

class FormWidget final : public QWidget {
public:
  explicit FormWidget(TForm& form) : form_(form) { setAutoFillBackground(true); }

protected:
  // A new application palette (the user changed the desktop's colours) reaches every control
  // through the model, before Qt hands the palette on to the widgets.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ApplicationPaletteChange)
      Application().Dispatch([this] { form_.SystemColorsChanged(); });
    return QWidget::event(event);
  }

  // The user's close goes to the model, which hides the window; that ends the message loop.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    Application().Dispatch([this] { form_.Close(); });
  }

  // Moves and resizes by the user or the window manager are written back, so that controls
  // aligned to an edge follow.
  void moveEvent(QMoveEvent*) override {
    if (!isVisible()) return;
    QPoint at = pos();
    Application().Dispatch([&] { form_.SetBounds(at.x(), at.y(), form_.Width(), form_.Height()); });
  }

  void resizeEvent(QResizeEvent*) override {
    if (!isVisible()) return;
    QSize client = size();
    Application().Dispatch([&] { form_.SetClientSize(client.width(), client.height()); });
  }

private:
  TForm& form_;
};

class FormPeer final : public QtPeer {
public:
  explicit FormPeer(TForm& form) : QtPeer(form, new FormWidget(form)), form_(form) {}

protected:
  void Place() override {
    QWidget* window = Widget();
    if (window->pos() != QPoint(form_.Left(), form_.Top())) window->move(form_.Left(), form_.Top());
    window->resize(form_.ClientWidth(), form_.ClientHeight());
  }

  void ShowOrHide() override {
    if (!form_.Visible()) {
      Widget()->hide();
      return;
    }
    if (form_.Position() == TPosition::poScreenCenter) CentreOnScreen();
    Place();
    Widget()->show();
  }

  void Refresh(Change what) override {
    QWidget* window = Widget();
    switch (what) {
    case Change::Caption:
      window->setWindowTitle(ToQString(form_.Caption()));
      break;
    case Change::Color: {
      QPalette palette = window->palette();
      palette.setColor(QPalette::Window, ToQColor(form_.Color()));
      window->setPalette(palette);
      break;
    }
    case Change::Font:
      window->setFont(ToQFont(form_.Font()));
      break;
    default:
      window->update();
    }
  }

private:
  // The outer box the model knows, frame included, goes to the middle of the screen.
  void CentreOnScreen() {
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int32_t left =
        AddChecked(screen.left(), Div<2>(SubChecked(screen.width(), form_.Width())));
    const int32_t top =
        AddChecked(screen.top(), Div<2>(SubChecked(screen.height(), form_.Height())));
    form_.SetBounds(left, top, form_.Width(), form_.Height());
  }

  TForm& form_;
};

} // namespace

std::unique_ptr<QtPeer> MakeFormPeer(TForm& form) {
  return std::make_unique<FormPeer>(form);
}

} // namespace RodDisplay
