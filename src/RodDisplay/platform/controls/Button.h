/*
 * A windowed control that starts 75 by 25 at the origin with its tab stop on.
 */
#pragma once

#include <RodDisplay/platform/controls/Control.h>

namespace RodDisplay {

class TButton : public TWinControl {
public:
  explicit TButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
  }
};

} // namespace RodDisplay
