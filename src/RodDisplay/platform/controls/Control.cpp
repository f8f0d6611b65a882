#include <RodDisplay/platform/controls/Control.h>

#include <RodDisplay/platform/controls/SpareCapacity.h>
#include <RodDisplay/platform/runtime/Checked.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <algorithm>
#include <iterator>

namespace RodDisplay {

namespace {
WidgetSet*& InstalledWidgetSet() {
  static WidgetSet* widgetSet = nullptr;
  return widgetSet;
}
} // namespace

WidgetSet* CurrentWidgetSet() {
  return InstalledWidgetSet();
}
void SetWidgetSet(WidgetSet* widgetSet) {
  InstalledWidgetSet() = widgetSet;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  DestroyPeers();
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // The top keeps its value, now measured from the new parent's visible top.
  const int32_t top = Top();
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  top_ = parent_ ? AddChecked(top, parent_->ScrollOffset()) : top;
  if (parent_) parent_->InsertControl(this);
  if (peer_ && parent_ && parent_->Peer() && parent_->WantsPeerFor(*this)) {
    peer_->Changed(Change::Parent);
  } else {
    DestroyPeers();
    CreatePeers();
  }
  ParentPropertyChanged(Change::Font);
  ParentPropertyChanged(Change::Color);
  if (parent_) parent_->ChildrenChanged(this);
}

int32_t TControl::Top() const {
  return parent_ ? SubChecked(top_, parent_->ScrollOffset()) : top_;
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  const int32_t contentTop = parent_ ? AddChecked(top, parent_->ScrollOffset()) : top;
  if (left == left_ && contentTop == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = contentTop;
  width_ = width;
  height_ = height;
  Changed(Change::Bounds);
  if (parent_) parent_->ChildrenChanged(this);
}

TRect TControl::BoundsRect() const {
  const int32_t top = Top();
  return {left_, top, left_ + width_, top + height_};
}

void TControl::SetBoundsRect(const TRect& rect) {
  SetBounds(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed(Change::Visible);
  if (parent_) parent_->ChildrenChanged(this);
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetAlign(TAlign align) {
  if (parent_) parent_->alignedChildren_ += (align != TAlign::alNone) - (align_ != TAlign::alNone);
  align_ = align;
  if (parent_) parent_->ChildrenChanged(this);
}

void TControl::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  TextChanged();
  Changed(Change::Caption);
}

TColor TControl::Color() const {
  return parentColor_ && parent_ ? parent_->Color() : color_;
}

void TControl::SetColor(TColor color) {
  color_ = color;
  parentColor_ = false;
  ParentPropertyChanged(Change::Color);
}

void TControl::SetParentColor(bool parentColor) {
  parentColor_ = parentColor;
  ParentPropertyChanged(Change::Color);
}

const TFont& TControl::Font() const {
  return parentFont_ && parent_ ? parent_->Font() : font_;
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  parentFont_ = false;
  ParentPropertyChanged(Change::Font);
}

void TControl::SetParentFont(bool parentFont) {
  parentFont_ = parentFont;
  ParentPropertyChanged(Change::Font);
}

void TControl::ParentPropertyChanged(Change what) {
  if (what == Change::Font) TextChanged();
  Changed(what);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::Changed(Change what) {
  if (peer_) peer_->Changed(what);
}

void TControl::CreatePeers() {
  WidgetSet* widgetSet = CurrentWidgetSet();
  if (!widgetSet || peer_) return;
  if (parent_ ? parent_->Peer() == nullptr || !parent_->WantsPeerFor(*this) : !IsTopLevelWindow())
    return;
  peer_ = widgetSet->CreatePeer(*this);
  if (auto* self = dynamic_cast<TWinControl*>(this))
    for (TControl* child : self->controls_)
      child->CreatePeers();
}

void TControl::DestroyPeers() {
  if (auto* self = dynamic_cast<TWinControl*>(this))
    for (TControl* child : self->controls_)
      child->DestroyPeers();
  peer_.reset();
}

TWinControl::~TWinControl() {
  // The widgets go first, the children's in their order and then this one's, so that no widget
  // is looked for in a long list of siblings; the children then go newest first.
  DestroyPeers();
  while (!controls_.empty())
    delete controls_.back();
}

void TWinControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  bool resized = width != Width() || height != Height();
  TControl::SetBounds(left, top, width, height);
  if (resized) ChildrenChanged(nullptr);
}

TControl* TWinControl::Controls(int32_t index) const {
  if (index < 0 || index >= ControlCount()) throw ERangeError();
  return controls_[static_cast<size_t>(index)];
}

TControl* TWinControl::NextChildWithPeer(const TControl& child) const {
  // A child is mostly the newest, so it is looked for from the end.
  auto found = std::find(controls_.rbegin(), controls_.rend(), &child);
  for (auto next = found.base(); next != controls_.end(); ++next)
    if ((*next)->Peer()) return *next;
  return nullptr;
}

void TWinControl::InsertControl(TControl* control) {
  if (control->Align() != TAlign::alNone) ++alignedChildren_;
  if (control->IsWindowed()) {
    controls_.push_back(control);
    return;
  }
  controls_.insert(controls_.begin() + nonWindowedChildren_, control);
  ++nonWindowedChildren_;
}

void TWinControl::RemoveControl(TControl* control) {
  // Children mostly go newest first, so the search starts at the end. Which group the child was
  // in comes from its place: a control under destruction no longer knows its own kind.
  auto found = std::find(controls_.rbegin(), controls_.rend(), control);
  if (found != controls_.rend()) {
    auto at = std::next(found).base();
    if (at - controls_.begin() < nonWindowedChildren_) --nonWindowedChildren_;
    controls_.erase(at);
    ReleaseSpareCapacity(controls_);
  }
  control->parent_ = nullptr;
  if (control->Align() != TAlign::alNone) --alignedChildren_;
  ChildrenChanged(control);
}

void TWinControl::ChildrenChanged(TControl*) {
  AlignControls();
}

void TWinControl::AlignControls() {
  if (aligning_ || alignedChildren_ == 0) return;
  aligning_ = true;
  for (TControl* child : controls_)
    if (child->Align() == TAlign::alBottom)
      child->SetBounds(0, ClientHeight() - child->Height(), ClientWidth(), child->Height());
  aligning_ = false;
}

void TWinControl::ParentPropertyChanged(Change what) {
  TControl::ParentPropertyChanged(what);
  for (TControl* child : controls_) {
    bool inherits = what == Change::Font ? child->ParentFont() : child->ParentColor();
    if (inherits) child->ParentPropertyChanged(what);
  }
}

} // namespace RodDisplay
