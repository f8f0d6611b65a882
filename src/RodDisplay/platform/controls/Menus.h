#pragma once
// Context menus: a list of commands that a control offers on a right click.

#include <RodDisplay/platform/controls/Component.h>

#include <string>
#include <vector>

namespace RodDisplay {

struct TMenuItem {
  std::string Caption;
  TNotifyEvent OnClick;
};

class TPopupMenu {
public:
  std::vector<TMenuItem> Items;
};

} // namespace RodDisplay
