#pragma once
// The test window on the real widget set, shown and active, with a dialog service that records
// what it is asked to show (and fails the test if an error box opened).

#include "FormProbe.h"
#include "ScriptedDialogs.h"
#include "Unit1.h"
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

class ShownWindow : public ::testing::Test {
protected:
  ShownWindow() {
    form->Show();
    QWidget* window = WidgetOf(form.get());
    window->activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i)
      QApplication::processEvents();
  }

  static QWidget* WidgetOf(const TControl* control) { return QtPeer::Of(control)->Widget(); }

  // Before the form, which gets its widgets as it is built.
  struct Backend {
    Backend() {
      Application().Initialize();
      SetDialogService(&dialogs);
    }
    ~Backend() {
      SetDialogService(nullptr);
      EXPECT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front().Text;
    }
    ScriptedDialogs dialogs;
  } backend;
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>(nullptr);
};
