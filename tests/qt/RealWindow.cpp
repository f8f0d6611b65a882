#include "RealWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdlib>

namespace {
// Runs before main creates the QApplication, which reads these variables.
const bool displaySelected = [] {
  const char* display = std::getenv("ROD_X_DISPLAY");
  if (!display || !*display) return false;
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("DISPLAY", display, 1);
  // The tests talk to the X server only. Without a session bus Qt would have libdbus try to
  // launch one, which fails and leaks.
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  return true;
}();
} // namespace

void RealWindowTest::SetUp() {
  if (!displaySelected) GTEST_SKIP() << "ROD_X_DISPLAY is not set: no X server to draw on";
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
}

bool RealWindowTest::ProcessEventsUntil(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(5);
  }
  return true;
}

void RealWindowTest::WaitUntilExposed(QWidget* window) {
  bool exposed = ProcessEventsUntil(
      [window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
  ASSERT_TRUE(exposed) << "the window was never mapped";
}
