#pragma once
// The Qt Widgets backend of the control model.

#include <RodDisplay/platform/controls/WidgetSet.h>

namespace RodDisplay {

class QtWidgetSet final : public WidgetSet {
public:
  // Raises Exception for a class of control that has no widget.
  std::unique_ptr<ControlPeer> CreatePeer(TControl& control) override;
};

} // namespace RodDisplay
