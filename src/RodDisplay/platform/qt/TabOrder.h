#pragma once
// Tab and Shift+Tab visit the controls in their stored order.

namespace RodDisplay {

class TWinControl;

// Chains the widgets of the window's tab stops: the children of each parent by TabOrder (the
// unnumbered ones last, as listed), each container's own tab stops where the container stands.
void ApplyTabOrder(const TWinControl& window);

} // namespace RodDisplay
