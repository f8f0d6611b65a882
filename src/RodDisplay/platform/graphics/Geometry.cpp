/*
 * Derives a rectangle's size by checked subtraction; reversed edges give a negative size.
 */
#include <RodDisplay/platform/graphics/Geometry.h>

#include <RodDisplay/platform/runtime/Checked.h>

namespace RodDisplay {

int32_t TRect::Width() const {
  return SubChecked(Right, Left);
}

int32_t TRect::Height() const {
  return SubChecked(Bottom, Top);
}

} // namespace RodDisplay
