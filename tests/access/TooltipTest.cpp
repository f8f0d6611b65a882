// Resting the pointer over a rod of the test window shows the piece under it.

#include "ShownWindow.h"
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QElapsedTimer>
#include <QHelpEvent>
#include <QToolTip>

#include <string>

namespace {

class Tooltip : public ShownWindow {
protected:
  // The tooltip that resting the pointer at (x, y) of the control shows; empty for none.
  std::string At(const TControl* control, int x, int y) {
    // A tooltip that goes fades out first: start from none.
    QToolTip::hideText();
    QElapsedTimer clock;
    clock.start();
    while (QToolTip::isVisible() && clock.elapsed() < 2000)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    QWidget* widget = WidgetOf(control);
    QHelpEvent rest(QEvent::ToolTip, QPoint(x, y), widget->mapToGlobal(QPoint(x, y)));
    QApplication::sendEvent(widget, &rest);
    return QToolTip::isVisible() ? FromQString(QToolTip::text()) : std::string();
  }
};

TEST_F(Tooltip, NamesThePieceAtEitherEndAndInTheMiddle) {
  // Rod1 is 361 x 65: left end 18, cuts at 38, 73, 128, 211, 342, middle row 35.
  tRod* rod = TForm1Probe::Rod1(*form);
  EXPECT_EQ(At(rod, 100, 35), "") << "nothing before the first drawing";
  rod->LoadLengths(TRodLengths{3, 5, 8, 12, 19});
  rod->DrawRod();
  EXPECT_EQ(At(rod, 12, 35), "Piece 1 of 5: 3 (6 %)");
  EXPECT_EQ(At(rod, 100, 35), "Piece 3 of 5: 8 (17 %)");
  EXPECT_EQ(At(rod, 349, 35), "Piece 5 of 5: 19 (40 %)");
  EXPECT_EQ(At(rod, 355, 35), "");
  EXPECT_EQ(At(rod, 100, 35), "Piece 3 of 5: 8 (17 %)");
}

TEST_F(Tooltip, EveryRodHasThem) {
  form->DrawRodsBtn->Click();
  form->StockDisplayBtn->Click();
  tRod* rod2 = TForm1Probe::Rod2(*form);
  tRod* pattern = TForm1Probe::Patterns(*form)[0]->Rod;
  for (const tRod* rod : {rod2, pattern}) {
    const int middleRow = (rod->RodTop + rod->RodBottom) / 2;
    EXPECT_TRUE(At(rod, rod->RodLeft, middleRow).starts_with("Piece 1 of "));
    const std::string count = std::to_string(rod->CutX.Length());
    EXPECT_TRUE(At(rod, rod->CutX[rod->CutX.High()], middleRow)
                    .starts_with("Piece " + count + " of " + count + ": "));
  }
}

} // namespace
