/*
 * Parents and sizes the image before building the rod, which takes its parent and bounds from it.
 */
#include "RodFixture.h"

RodFixture::RodFixture(int32_t width, int32_t height, TColor rodColor, TColor backColor)
    : panel(new TPanel(owner.get())), image(new TImage(owner.get())) {
  panel->SetBounds(0, 0, width + 20, height + 20);
  image->SetParent(panel);
  image->SetBounds(10, 10, width, height);
  rod = new tRod(image, rodColor, backColor);
}
