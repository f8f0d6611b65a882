#pragma once
// The test window built in this process on the Qt backend and shown on the X display that
// ROD_X_DISPLAY names, so that a test can read Qt's own layout of a widget's text and the
// screen's pixels; skipped without a display.

#include "FormProbe.h"
#include "RealWindow.h"
#include "Unit1.h"

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <memory>
#include <string>

class ShownFormTest : public RealWindowTest {
protected:
  void SetUp() override {
    RealWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Application().Initialize();
    form = std::make_unique<TForm1>(nullptr);
    form->Show();
    WaitUntilExposed(Widget(form.get()));
  }
  void TearDown() override { form.reset(); }

  static QWidget* Widget(const TControl* control) { return QtPeer::Of(control)->Widget(); }

  // The screen's pixels under the widget, from the X server.
  static QImage OnScreen(const QWidget* widget) {
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage();
  }

  static TColor ScreenColor(const QWidget* widget, int x, int y) {
    return PixelToRGB(OnScreen(widget).pixel(x, y));
  }

  // Saves a screenshot of the window in the build's test-output folder, to be looked at.
  void SaveWindow(const std::string& name) const {
    OnScreen(Widget(form.get()))
        .save(QString::fromStdString(std::string(ROD_TEST_OUTPUT_DIR) + "/" + name + ".png"));
  }

  std::unique_ptr<TForm1> form;
};
