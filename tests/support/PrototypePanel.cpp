/*
 * Builds panels of real controls for tests. MakePrototypePanel creates the panel, has MakePart
 * create each part, then names, parents, places and captions it in list order; TestWindowParts
 * supplies one ready list.
 */
#include "PrototypePanel.h"

#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>

using namespace RodDisplay;

namespace {

TControl* MakePart(TComponent& owner, PartKind kind) {
  switch (kind) {
  case PartKind::Label: {
    auto* label = new TLabel(&owner);
    // Turned off before the caller sets bounds and then the caption, so that the caption does not
    // resize the label.
    label->SetAutoSize(false);
    return label;
  }
  case PartKind::Image:
    return new TImage(&owner);
  case PartKind::Button:
    return new TButton(&owner);
  case PartKind::Panel: {
    auto* nested = new TPanel(&owner);
    auto* inner = new TLabel(&owner);
    inner->SetCaption("Pattern inside");
    inner->SetParent(nested);
    return nested;
  }
  }
  return nullptr;
}

} // namespace

TPanel* MakePrototypePanel(TComponent& owner, TWinControl& parent, const TRect& bounds,
                           const std::vector<PrototypePart>& parts) {
  auto* prototype = new TPanel(&owner);
  prototype->SetParent(&parent);
  prototype->SetBoundsRect(bounds);
  int32_t top = 0;
  for (const PrototypePart& part : parts) {
    TControl* control = MakePart(owner, part.Kind);
    control->SetName(part.Name);
    control->SetParent(prototype);
    if (part.Bounds) {
      control->SetBoundsRect(*part.Bounds);
    } else {
      const bool image = part.Kind == PartKind::Image;
      // Only parts without bounds advance `top`, and before it is used: the first lands at 20, the
      // next at 40, whatever their heights.
      control->SetBounds(24, top += 20, image ? 481 : 100, image ? 65 : 15);
    }
    control->SetCaption(part.Caption);
  }
  return prototype;
}

// Right and bottom edges are exclusive: the image is 505 - 24 = 481 wide and 89 - 24 = 65 high.
std::vector<PrototypePart> TestWindowParts() {
  return {
      {PartKind::Image, "Image3", "", TRect{24, 24, 505, 89}},
      {PartKind::Label, "Label4", "Pattern # 1", TRect{24, 8, 77, 21}},
      {PartKind::Label, "Label5", "Number to cut", TRect{24, 96, 91, 109}},
  };
}
