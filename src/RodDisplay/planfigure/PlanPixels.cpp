/*
 * Holds one rod and hands it out again, resized to the bounds of each request.
 */
#include <RodDisplay/planfigure/PlanPixels.h>

namespace RodDisplay {

PlanPixels::PlanPixels() : place_(nullptr), rod_(&place_, clSilver, clWhite) {}

tRod& PlanPixels::rod(int width, int height) {
  rod_.SetBounds(0, 0, width, height);
  rod_.Canvas();
  rod_.FitPicture();
  return rod_;
}

} // namespace RodDisplay
