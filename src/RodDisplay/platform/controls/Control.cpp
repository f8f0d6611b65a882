#include <RodDisplay/platform/controls/Control.h>
#include <RodDisplay/platform/controls/WidgetSet.h>

#include <RodDisplay/platform/runtime/Checked.h>
#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/platform/runtime/detail/Capacity.h>

#include <algorithm>
#include <iterator>
#include <vector>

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
  return {left_, top, AddChecked(left_, width_), AddChecked(top, height_)};
}

void TControl::SetBoundsRect(const TRect& rect) {
  SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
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

void TControl::SetAccessibleName(std::string name) {
  if (name == accessibleName_) return;
  accessibleName_ = std::move(name);
  Changed(Change::Accessible);
}

void TControl::SetAccessibleDescription(std::string description) {
  if (description == accessibleDescription_) return;
  accessibleDescription_ = std::move(description);
  Changed(Change::Accessible);
}

void TControl::SetHintAt(THintProvider hintAt) {
  hintAt_ = std::move(hintAt);
  Changed(Change::Hint);
}

// The chains of inherited colours and fonts are climbed in a loop: a tree may be deeper than the
// stack.
TColor TControl::Color() const {
  const TControl* control = this;
  while (control->parentColor_ && control->parent_)
    control = control->parent_;
  return control->color_;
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
  const TControl* control = this;
  while (control->parentFont_ && control->parent_)
    control = control->parent_;
  return control->font_;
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
  // Every control below that inherits the property, visited from a list of pending ones rather
  // than by recursion, in the order of the children.
  std::vector<TControl*> pending{this};
  while (!pending.empty()) {
    TControl* control = pending.back();
    pending.pop_back();
    if (what == Change::Font) control->TextChanged();
    control->Changed(what);
    if (auto* parent = dynamic_cast<TWinControl*>(control))
      for (auto child = parent->controls_.rbegin(); child != parent->controls_.rend(); ++child)
        if (what == Change::Font ? (*child)->ParentFont() : (*child)->ParentColor())
          pending.push_back(*child);
  }
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::ShowSystemColors() {
  Changed(Change::Color);
}

void TControl::Changed(Change what) {
  if (peer_) peer_->Changed(what);
}

namespace {
// The control and everything below it, each parent before its children, children in order.
std::vector<TControl*> Subtree(TControl* root) {
  std::vector<TControl*> controls{root};
  for (size_t i = 0; i < controls.size(); ++i)
    if (auto* parent = dynamic_cast<TWinControl*>(controls[i]))
      for (int32_t k = 0; k < parent->ControlCount(); ++k)
        controls.push_back(parent->Controls(k));
  return controls;
}
} // namespace

void TControl::SystemColorsChanged() {
  for (TControl* control : Subtree(this))
    control->ShowSystemColors();
}

void TControl::CreatePeers() {
  WidgetSet* widgetSet = CurrentWidgetSet();
  if (!widgetSet || peer_) return;
  if (parent_ ? parent_->Peer() == nullptr || !parent_->WantsPeerFor(*this) : !IsTopLevelWindow())
    return;
  // Each peer is made inside its parent's, which comes earlier in the list; a parent that keeps
  // widgets only for some of its children (a scroll box, near its view) is asked for each.
  std::vector<TControl*> pending{this};
  for (size_t i = 0; i < pending.size(); ++i) {
    TControl* control = pending[i];
    if (!control->peer_) control->peer_ = widgetSet->CreatePeer(*control);
    if (auto* parent = dynamic_cast<TWinControl*>(control))
      for (TControl* child : parent->controls_)
        if (parent->WantsPeerFor(*child)) pending.push_back(child);
  }
}

void TControl::DestroyPeers() {
  auto* self = dynamic_cast<TWinControl*>(this);
  if (!self || self->controls_.empty()) {
    peer_.reset();
    return;
  }
  // Children first, since their widgets live inside their parent's, and siblings in their order,
  // so that each widget is found first among its siblings as it leaves them. That order is a walk
  // that takes each parent's children newest first, read backwards.
  std::vector<TControl*> walk;
  std::vector<TControl*> pending{this};
  while (!pending.empty()) {
    TControl* control = pending.back();
    pending.pop_back();
    walk.push_back(control);
    if (auto* parent = dynamic_cast<TWinControl*>(control))
      pending.insert(pending.end(), parent->controls_.begin(), parent->controls_.end());
  }
  for (auto control = walk.rbegin(); control != walk.rend(); ++control)
    (*control)->peer_.reset();
}

TWinControl::~TWinControl() {
  // The widgets go first, so that no widget is looked for in a long list of siblings.
  DestroyPeers();
  // Newest first, and always a control without children of its own, so that no destructor has
  // a subtree to destroy and the stack stays flat however deep the tree is.
  TWinControl* parent = this;
  while (true) {
    if (!parent->controls_.empty()) {
      TControl* last = parent->controls_.back();
      auto* lastParent = dynamic_cast<TWinControl*>(last);
      if (lastParent && !lastParent->controls_.empty())
        parent = lastParent;
      else
        delete last;
      continue;
    }
    if (parent == this) break;
    TWinControl* above = parent->parent_;
    delete parent;
    parent = above;
  }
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
    GiveBackSpareRoom(controls_);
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
  // Placing a child realigns this control again; the flag stops that, and is cleared however the
  // placing ends, an overflow included, so that the next change aligns again.
  struct Guard {
    bool& flag;
    explicit Guard(bool& aligning) : flag(aligning) { flag = true; }
    ~Guard() { flag = false; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
  } guard(aligning_);
  for (TControl* child : controls_)
    if (child->Align() == TAlign::alBottom)
      child->SetBounds(0, SubChecked(ClientHeight(), child->Height()), ClientWidth(),
                       child->Height());
}

double TControl::DevicePixelRatio() const {
  for (const TControl* control = this; control; control = control->Parent())
    if (control->Peer()) return control->Peer()->DevicePixelRatio();
  return 1;
}

} // namespace RodDisplay
