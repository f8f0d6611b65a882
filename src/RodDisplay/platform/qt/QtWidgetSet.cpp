/*
 * Makes the peer for the control's class and attaches it, so the caller receives one already in
 * step with the model.
 */
#include <RodDisplay/platform/qt/QtWidgetSet.h>

#include <RodDisplay/platform/qt/QtControlClasses.h>
#include <RodDisplay/platform/qt/QtPeer.h>

namespace RodDisplay {

std::unique_ptr<ControlPeer> QtWidgetSet::CreatePeer(TControl& control) {
  std::unique_ptr<QtPeer> peer = MakePeer(control);
  // Kept out of QtPeer's constructor, where the virtual calls made by Attach would miss a derived
  // peer's overrides.
  peer->Attach();
  return peer;
}

} // namespace RodDisplay
