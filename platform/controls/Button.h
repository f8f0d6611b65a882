/*
 * A windowed control that starts out 75 wide and 25 high.
 */
#pragma once

#include "controls/Control.h"

class TButton : public TWinControl {
public:
  explicit TButton(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 75, 25); }
};
