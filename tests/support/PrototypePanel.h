#pragma once
// Prototype panels as a program designs them for TDisplayPattern: a panel holding the parts that a
// display copies (labels, an image) and parts that it passes over (buttons, nested panels).

#include <RodDisplay/platform/controls/Panel.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class PartKind { Label, Image, Button, Panel };

struct PrototypePart {
  PrototypePart(PartKind kind, std::string name, std::string caption,
                std::optional<RodDisplay::TRect> bounds = std::nullopt)
      : Kind(kind), Name(std::move(name)), Caption(std::move(caption)), Bounds(bounds) {}

  PartKind Kind;
  std::string Name;
  std::string Caption;
  // Where the part lies in the panel; a part without bounds goes below the one before it.
  std::optional<RodDisplay::TRect> Bounds;
};

// A panel of `bounds` in `parent` holding the parts in order, it and every part owned by `owner`.
// Parts without bounds are stacked 20 pixels apart at x 24: an image 481 x 65, any other part
// 100 x 15. A label keeps the box it is given (it does not size itself to its caption); a nested
// panel holds a label of its own, "Pattern inside".
RodDisplay::TPanel* MakePrototypePanel(RodDisplay::TComponent& owner,
                                       RodDisplay::TWinControl& parent,
                                       const RodDisplay::TRect& bounds,
                                       const std::vector<PrototypePart>& parts);

// The parts of the test window's prototype panel (513 x 121) as its stored layout places them:
// the rod's image at (24, 24), 481 x 65, the pattern label "Pattern # 1" (Label4) above it and
// the number label "Number to cut" (Label5) below it.
std::vector<PrototypePart> TestWindowParts();
