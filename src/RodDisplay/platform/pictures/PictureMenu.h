#pragma once
// The context menu of a control whose picture can be copied and saved.

#include <RodDisplay/platform/controls/Menus.h>

namespace RodDisplay {

class TControl;

// "Copy picture" and "Save picture as..." for the control and everything on it.
class TPictureMenu : public TPopupMenu {
public:
  explicit TPictureMenu(const TControl& control);
};

} // namespace RodDisplay
