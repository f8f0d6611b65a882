/*
 * Compares a screenshot and the live label widgets with what the model says a pattern display
 * should show, and picks out the displays that overlap the scroll box's view.
 */
#include "ShownDisplay.h"

#include <RodDisplay/platform/graphics/Color.h>
#include <RodDisplay/platform/qt/QtPeer.h>

::testing::AssertionResult ShowsItself(const QImage& shot, QPoint view, const TScrollBox& box,
                                       const TDisplayPattern& display) {
  const std::string name = display.PatternLabel ? display.PatternLabel->Caption() : "a display";
  const tRod& rod = *display.Rod;
  const TBitmap* picture = rod.Picture();
  if (!picture) return ::testing::AssertionFailure() << name << " has no picture";
  // Top counts from the visible edge, so it turns negative as the display scrolls off upward.
  const int32_t left = view.x() + display.Left() + rod.Left();
  const int32_t top = view.y() + display.Top() + rod.Top();
  for (int32_t y = 0; y < rod.Height(); ++y) {
    const int32_t screenY = top + y;
    // Rows scrolled out of the view are skipped, so a display cut by an edge is judged by its
    // visible part.
    if (screenY < view.y() || screenY >= view.y() + box.ClientHeight()) continue;
    for (int32_t x = 0; x < rod.Width(); ++x)
      if (PixelToRGB(shot.pixel(left + x, screenY)) != picture->PixelColor(x, y))
        return ::testing::AssertionFailure()
               << name << ": rod pixel " << x << "," << y << " differs on the screen";
  }
  const QWidget* content = QtPeer::Of(&box)->ClientWidget();
  for (const TLabel* label : {display.PatternLabel, display.NumberLabel}) {
    const QtPeer* peer = QtPeer::Of(label);
    // ContentTop, not Top: the place is measured within the content widget, not from the view's
    // edge.
    const QPoint place(display.Left() + label->Left(), display.ContentTop() + label->Top());
    if (!peer || !peer->Widget()->isVisible() || peer->Widget()->mapTo(content, QPoint()) != place)
      return ::testing::AssertionFailure() << name << ": a label is not shown at its place";
  }
  return ::testing::AssertionSuccess();
}

std::vector<const TDisplayPattern*> DisplaysInView(const TScrollBox& box) {
  std::vector<const TDisplayPattern*> shown;
  for (int32_t i = 1; i < box.ControlCount(); ++i) {
    const TControl* child = box.Controls(i);
    // Touching an edge is not overlap: with height 121, Top -121 is out and -120 leaves one row in
    // view.
    if (child->Top() < box.ClientHeight() && child->Top() + child->Height() > 0)
      shown.push_back(dynamic_cast<const TDisplayPattern*>(child));
  }
  return shown;
}
