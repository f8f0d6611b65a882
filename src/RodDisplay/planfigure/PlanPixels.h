#pragma once
// What a view keeps from row to row to paint its rows on pixels for less: the texts' layouts, and
// one rod whose picture is drawn again for each row instead of being made anew.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/planfigure/PlanTexts.h>
#include <RodDisplay/platform/controls/Image.h>

namespace RodDisplay {

class PlanPixels {
public:
  PlanPixels();

  PlanTexts texts;
  // The rod over `width` by `height` pixels, its picture's memory kept from the row before; it
  // shows nothing meaningful until drawn.
  tRod& rod(int width, int height);

private:
  TImage place_;
  tRod rod_;
};

} // namespace RodDisplay
