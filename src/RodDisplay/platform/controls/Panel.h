#pragma once

#include <RodDisplay/platform/controls/Control.h>

namespace RodDisplay {

// A raised panel with a bevel one pixel wide and an optional centred caption.
class TPanel : public TWinControl {
public:
  explicit TPanel(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 41); }
  static constexpr int32_t BevelWidth = 1;
};

} // namespace RodDisplay
