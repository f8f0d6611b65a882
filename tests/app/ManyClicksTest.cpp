// The test window on the real X display, its pattern command clicked a few thousand times with the
// real mouse in rounds: after each round every display carries its own captions, the box is
// scrolled to the newest and the screen shows the displays in view as their models have them.

#include "Desktop.h"
#include "RealWindow.h"
#include "ShownDisplay.h"
#include "Unit1.h"
#include "support/ScopedServices.h"
#include "support/ScriptedDialogs.h"
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>

#include <cstdlib>
#include <regex>
#include <string>

namespace {

constexpr int32_t Rounds = 8;
constexpr int32_t ClicksPerRound = 250;

class ManyClicksTest : public RealWindowTest {
protected:
  // Every display names its place in the stack and a number of pieces to cut.
  static ::testing::AssertionResult CaptionsAreRight(const TScrollBox& box) {
    static const std::regex number("Cut [0-9]{1,3} of these");
    for (int32_t i = 1; i < box.ControlCount(); ++i) {
      const auto* display = dynamic_cast<const TDisplayPattern*>(box.Controls(i));
      if (display->PatternLabel->Caption() != "Pattern " + std::to_string(i - 1) ||
          !std::regex_match(display->NumberLabel->Caption(), number))
        return ::testing::AssertionFailure()
               << "display " << i - 1 << " reads \"" << display->PatternLabel->Caption() << "\", \""
               << display->NumberLabel->Caption() << "\"";
    }
    return ::testing::AssertionSuccess();
  }

  static void ExpectViewShown(const TScrollBox& box) {
    Application().ProcessMessages();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    const QPoint view = QtPeer::Of(&box)->ClientWidget()->parentWidget()->mapToGlobal(QPoint());
    for (const TDisplayPattern* display : DisplaysInView(box))
      EXPECT_TRUE(ShowsItself(shot, view, box, *display));
  }
};

TEST_F(ManyClicksTest, ThousandsOfRealClicksKeepEveryCaptionAndTheScrollPosition) {
  Application().Initialize();
  ScriptedDialogs dialogs;
  ScopedDialogService installed(dialogs);
  TForm1 form(nullptr);
  form.Show();
  QWidget* window = QtPeer::Of(&form)->Widget();
  WaitUntilExposed(window);
  const TScrollBox& box = *form.ScrollBox1;

  Desktop desktop(std::getenv("ROD_X_DISPLAY"));
  QWidget* button = QtPeer::Of(form.StockDisplayBtn)->Widget();
  const QPoint centre = button->mapToGlobal(button->rect().center());
  desktop.Run("xdotool mousemove " + std::to_string(centre.x()) + " " + std::to_string(centre.y()));
  for (int32_t round = 1; round <= Rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    desktop.Run("xdotool click --repeat " + std::to_string(ClicksPerRound) + " --delay 1 1");
    const int32_t expected = round * ClicksPerRound;
    ASSERT_TRUE(ProcessEventsUntil([&] { return box.ControlCount() - 1 >= expected; }, 60000))
        << box.ControlCount() - 1 << " displays";
    ASSERT_EQ(box.ControlCount() - 1, expected) << "a click was lost or doubled";
    EXPECT_TRUE(CaptionsAreRight(box));
    EXPECT_EQ(box.VertScrollBar.Position(), box.VertScrollBar.MaxPosition());
    EXPECT_EQ(box.VertScrollBar.Position(), expected * 126 - 5 - box.ClientHeight());
    ExpectViewShown(box);
  }

  QtPeer::Of(&box)->Widget()->findChild<QScrollBar*>()->triggerAction(
      QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  ExpectViewShown(box);
  EXPECT_TRUE(dialogs.Errors.empty()) << dialogs.Errors.front().Text;
}

} // namespace
