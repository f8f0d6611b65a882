/*
 * Fills a popup menu with two items whose handlers hold the control by reference, so it must
 * outlive them.
 */
#include <RodDisplay/platform/pictures/PictureMenu.h>

#include <RodDisplay/platform/pictures/ControlPicture.h>

namespace RodDisplay {

TPictureMenu::TPictureMenu(const TControl& control) {
  Items = {
      {"Copy picture", [&control](TObject*) { CopyPicture(control); }},
      {"Save picture as...", [&control](TObject*) { SavePictureAs(control); }},
  };
}

} // namespace RodDisplay
