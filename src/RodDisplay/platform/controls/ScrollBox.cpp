#include <RodDisplay/platform/controls/ScrollBox.h>

#include <RodDisplay/platform/runtime/Checked.h>

#include <algorithm>

namespace RodDisplay {

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 185, 41);
}

void TScrollBox::TScrollBar::SetPosition(int32_t position) {
  position = std::clamp(position, 0, std::max(0, MaxPosition()));
  if (!vertical_ || position == position_) return;
  // The children keep their places in the content, so every one of them moves at once.
  position_ = position;
  box_.Changed(Change::Scroll);
}

void TScrollBox::TScrollBar::SetVisible(bool visible) {
  visible_ = visible;
  box_.Changed(Change::Scroll);
}

bool TScrollBox::TScrollBar::Shown() const {
  return vertical_ && visible_ && range_ > SubChecked(box_.Height(), 2 * BorderWidth);
}

int32_t TScrollBox::TScrollBar::MaxPosition() const {
  return std::max(0, SubChecked(range_, box_.ClientHeight()));
}

int32_t TScrollBox::ClientWidth() const {
  int32_t width = SubChecked(Width(), 2 * BorderWidth);
  if (VertScrollBar.Shown()) width = SubChecked(width, ScrollBarWidth);
  return std::max(0, width);
}

int32_t TScrollBox::ClientHeight() const {
  return std::max(0, SubChecked(Height(), 2 * BorderWidth));
}

void TScrollBox::ScrollInView(const TControl* control) {
  if (!control || control->Parent() != this) return;
  const int32_t top = control->Top();
  int32_t bottom = AddChecked(top, control->Height());
  if (top < 0) {
    VertScrollBar.SetPosition(AddChecked(VertScrollBar.Position(), top));
  } else if (bottom > ClientHeight()) {
    if (SubChecked(bottom, top) > ClientHeight()) bottom = AddChecked(top, ClientHeight());
    VertScrollBar.SetPosition(
        AddChecked(VertScrollBar.Position(), SubChecked(bottom, ClientHeight())));
  }
}

namespace {
int32_t ContentBottom(const TControl& child) {
  return AddChecked(child.ContentTop(), child.Height());
}
} // namespace

void TScrollBox::ChildrenChanged(const TControl* child) {
  TWinControl::ChildrenChanged(child);
  if (child && child != lowest_) {
    // Any other child can only push the range further down, and only while it is shown here.
    if (child->Parent() != this || !child->Visible()) return;
    const int32_t bottom = ContentBottom(*child);
    if (bottom <= VertScrollBar.range_) return;
    VertScrollBar.range_ = bottom;
    lowest_ = child;
    Changed(Change::Scroll);
    return;
  }
  UpdateRange();
}

void TScrollBox::UpdateRange() {
  int32_t range = 0;
  lowest_ = nullptr;
  for (int32_t i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (!child->Visible()) continue;
    const int32_t bottom = ContentBottom(*child);
    if (bottom > range) {
      range = bottom;
      lowest_ = child;
    }
  }
  VertScrollBar.range_ = range;
  // A shrunken range pulls the position back, moving the children with it.
  VertScrollBar.SetPosition(VertScrollBar.position_);
  Changed(Change::Scroll);
}

} // namespace RodDisplay
