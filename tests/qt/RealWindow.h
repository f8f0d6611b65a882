#pragma once
// Real-window tests run on the X server that scripts/test.sh starts and names in ROD_X_DISPLAY.
// Linking the real_window_test_support object library makes the binary's QApplication use that
// display (the xcb platform) instead of the offscreen one; without ROD_X_DISPLAY every test
// derived from RealWindowTest is skipped.

#include <gtest/gtest.h>

#include <functional>

class QWidget;

class RealWindowTest : public ::testing::Test {
protected:
  void SetUp() override;

  // Processes events until the window is mapped and exposed, or fails after a few seconds.
  static void WaitUntilExposed(QWidget* window);
  // Processes events until `done` holds or the time runs out; returns whether it holds.
  static bool ProcessEventsUntil(const std::function<bool()>& done, int milliseconds = 5000);
};
