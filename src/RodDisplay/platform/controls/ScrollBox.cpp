/*
 * Keeps three things in step: an index of the children's places in the content, the scroll range
 * and position, and the band that decides which children have peers. A child's change enters
 * through ChildrenChanged, which updates the index first, then that child's peer, then the range
 * read from the index. Scrolling changes only the position; the band stays put until MovePeerBand
 * is called.
 */
#include <RodDisplay/platform/controls/ScrollBox.h>

#include <RodDisplay/platform/runtime/Checked.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <algorithm>
#include <cstdint>

namespace RodDisplay {

TScrollBox::TScrollBox(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 185, 41);
}

void TScrollBox::TScrollBar::SetPosition(int32_t position) {
  position = std::clamp(position, 0, std::max(0, MaxPosition()));
  // The horizontal bar never gets past this test, so its position stays 0.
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
    // With 100 visible, a child at 80 of height 150 has its bottom cut to 180, so the box scrolls
    // by 80 and the child's top lands on 0; at height 40 it would scroll by 20.
    if (SubChecked(bottom, top) > ClientHeight()) bottom = AddChecked(top, ClientHeight());
    VertScrollBar.SetPosition(
        AddChecked(VertScrollBar.Position(), SubChecked(bottom, ClientHeight())));
  }
}

bool TScrollBox::WantsPeerFor(const TControl& child) const {
  const int64_t top = child.ContentTop();
  // Merely touching an edge of the band is not overlap; the 64-bit sum cannot overflow.
  return top < peerBand_.Bottom && top + child.Height() > peerBand_.Top;
}

TControl* TScrollBox::NextChildWithPeer(const TControl& child) const {
  // Only children in the band have peers: a handful, however long the list.
  TControl* next = nullptr;
  for (TControl* other : content_.Overlapping(peerBand_.Top, peerBand_.Bottom))
    if (other->Peer() && content_.ListedBefore(child, *other) &&
        (!next || content_.ListedBefore(*other, *next)))
      next = other;
  return next;
}

void TScrollBox::MovePeerBand() {
  const int64_t view = VertScrollBar.Position();
  const int64_t height = ClientHeight();
  const Span previous = peerBand_;
  // Position 500 with client height 200 gives a band from 300 to 900. The previous band is kept to
  // find the children that may have to lose their peers.
  peerBand_ = {view - height, view + 2 * height};
  for (TControl* child : content_.Overlapping(previous.Top, previous.Bottom))
    if (!WantsPeerFor(*child)) child->DestroyPeers();
  for (TControl* child : content_.Overlapping(peerBand_.Top, peerBand_.Bottom))
    child->CreatePeers();
}

void TScrollBox::ChildrenChanged(TControl* child) {
  TWinControl::ChildrenChanged(child);
  if (child && child->Parent() == this) {
    content_.Place(child, child->ContentTop(), child->Height(), child->Visible());
    if (WantsPeerFor(*child)) {
      child->CreatePeers();
    } else {
      child->DestroyPeers();
    }
  } else if (child) {
    content_.Remove(child);
  }
  // Runs for a null child too: a resized box has a new MaxPosition, so the position must be
  // clamped again.
  UpdateRange();
}

void TScrollBox::UpdateRange() {
  const int64_t lowest = content_.LowestVisibleBottom();
  // A bottom beyond 32 bits came from a sum that overflowed.
  if (lowest > INT32_MAX) throw EIntOverflow();
  const bool changed = lowest != VertScrollBar.range_;
  // Must come before SetPosition, which clamps against it: with client height 200, a range cut
  // from 500 to 350 pulls position 300 back to 150.
  VertScrollBar.range_ = static_cast<int32_t>(lowest);
  // A shrunken range pulls the position back, moving the children with it.
  VertScrollBar.SetPosition(VertScrollBar.position_);
  if (changed) Changed(Change::Scroll);
}

} // namespace RodDisplay
