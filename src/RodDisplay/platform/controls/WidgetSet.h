#pragma once
// The seam between the control model and a windowing toolkit. The model is plain C++ that tests
// drive directly; a backend (the Qt one) installs a WidgetSet that makes a peer for each control
// that is placed in a window. The model tells its peer what changed; the peer reads the model.

#include <RodDisplay/platform/controls/Control.h>

#include <memory>

namespace RodDisplay {

class ControlPeer {
public:
  virtual ~ControlPeer() = default;
  virtual void Changed(Change what) = 0;
  // Device pixels per pixel of the control on the screen that shows it.
  virtual double DevicePixelRatio() const { return 1; }
};

class WidgetSet {
public:
  virtual ~WidgetSet() = default;
  // A peer for the control, whose parent (if any) already has one.
  virtual std::unique_ptr<ControlPeer> CreatePeer(TControl& control) = 0;
};

// Null until a backend installs one; then every control placed in a window gets a peer.
WidgetSet* CurrentWidgetSet();
void SetWidgetSet(WidgetSet* widgetSet);

} // namespace RodDisplay
