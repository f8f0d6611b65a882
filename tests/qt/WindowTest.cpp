// The backend on a real X server: a form is mapped centred on the screen and its controls' colours
// reach the screen.

#include "QtPrinters.h"
#include "RealWindow.h"

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <RodDisplay/platform/controls/Panel.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

using namespace RodDisplay;

namespace {

// Grabs the whole screen on each call, since window id 0 means the root window, so x and y are
// screen coordinates and the pixel includes whatever lies on top.
TColor ScreenPixel(int x, int y) {
  QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  return PixelToRGB(screen.pixel(x, y));
}

class WindowTest : public RealWindowTest {};

TEST_F(WindowTest, FormIsMappedCentredAndShowsItsPanel) {
  // Has to come before the form, which gets its widgets as it is built.
  Application().Initialize();
  TForm form(nullptr);
  form.SetCaption("Window test");
  form.SetBounds(189, 130, 800, 597);
  form.SetPosition(TPosition::poScreenCenter);
  auto* panel = new TPanel(&form);
  panel->SetBounds(16, 192, 185, 33);
  panel->SetColor(0xD2FFFF);
  panel->SetParent(&form);
  form.Show();
  QWidget* window = QtPeer::Of(&form)->Widget();
  WaitUntilExposed(window);

  QRect screen = QGuiApplication::primaryScreen()->geometry();
  QPoint client = window->mapToGlobal(QPoint(0, 0));
  // The form is centred by its outer size, not its client area: on a 1024 x 768 screen it would
  // stand at (112, 85), the odd half pixel dropped.
  EXPECT_EQ(QPoint(form.Left(), form.Top()),
            QPoint((screen.width() - 800) / 2, (screen.height() - 597) / 2));
  EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(form.Left(), form.Top()));
  // The client area is the 800 x 597 bounds less 8 across and 34 down.
  EXPECT_EQ(window->size(), QSize(792, 563));

  // Inside the panel, clear of its bevel.
  QPoint inside = client + QPoint(16 + 90, 192 + 16);
  // Exposure does not mean the panel's colour has arrived, so the pixel is polled until it matches
  // or the time runs out.
  bool painted =
      ProcessEventsUntil([&] { return ScreenPixel(inside.x(), inside.y()) == 0xD2FFFF; });
  EXPECT_TRUE(painted) << "screen shows " << std::hex << ScreenPixel(inside.x(), inside.y());
  EXPECT_EQ(ScreenPixel(client.x() + 8, client.y() + 8), ColorToRGB(clBtnFace));
}

} // namespace
