#pragma once
// The test window on the real widget set, shown and active.

#include "FormProbe.h"
#include "QtBackend.h"
#include "Unit1.h"
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class ShownWindow : public ::testing::Test {
protected:
  ShownWindow() { ShowActive(*form); }

  // Shows the form as the active window, which has the keyboard.
  static void ShowActive(TForm& shown) {
    shown.Show();
    QWidget* window = WidgetOf(&shown);
    window->activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i)
      QApplication::processEvents();
  }

  static QWidget* WidgetOf(const TControl* control) { return QtPeer::Of(control)->Widget(); }

  QtBackend backend;
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>(nullptr);
};
