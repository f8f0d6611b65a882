#pragma once

#include <RodDisplay/platform/controls/Control.h>

namespace RodDisplay {

enum class TAlignment { taLeftJustify, taCenter };

// A one-line caption in a window of its own, so that it can take clicks and a cursor.
class TStaticText : public TWinControl {
public:
  explicit TStaticText(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 65, 17); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Changed(Change::Caption);
  }

private:
  TAlignment alignment_ = TAlignment::taLeftJustify;
};

} // namespace RodDisplay
