#pragma once
// Controls: components with a parent, bounds in the parent's client area, visibility, colour and
// font (either their own or their parent's), and an optional peer in a windowing toolkit.

#include <RodDisplay/platform/controls/Component.h>
#include <RodDisplay/platform/graphics/Color.h>
#include <RodDisplay/platform/graphics/Font.h>
#include <RodDisplay/platform/graphics/Geometry.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace RodDisplay {

class ControlPeer;
class TPopupMenu;
class TWinControl;

// What changed in a control, as the model tells its peer in a windowing toolkit (WidgetSet.h).
enum class Change {
  Bounds,
  Visible,
  Parent,
  Caption,
  Color,
  Font,
  Picture,
  Lines,
  Scroll,
  Cursor,
  // The name or description that assistive technology reads.
  Accessible,
  // How the control takes the keyboard: tab stop, tab order, whether a memo takes Tab.
  Keyboard,
  // The tooltip provider was set.
  Hint,
};

enum class TAlign { alNone, alBottom };
enum class TCursor { crDefault, crHandPoint };

class TControl : public TComponent {
public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Moves the control to the end of its new parent's list (windowed controls after the others).
  void SetParent(TWinControl* parent);
  // Windowed controls (panels, buttons, ...) list after non-windowed ones (labels, images).
  virtual bool IsWindowed() const { return false; }
  // Only a form has a peer without a parent.
  virtual bool IsTopLevelWindow() const { return false; }

  int32_t Left() const { return left_; }
  // Measured from the top of the parent's visible client area, which in a scrolled box lies
  // below the top of its content.
  int32_t Top() const;
  // The top in the parent's unscrolled content: where the control sits however the parent is
  // scrolled.
  int32_t ContentTop() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetLeft(int32_t left) { SetBounds(left, Top(), width_, height_); }
  void SetTop(int32_t top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int32_t width) { SetBounds(left_, Top(), width, height_); }
  void SetHeight(int32_t height) { SetBounds(left_, Top(), width_, height); }
  virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  TRect BoundsRect() const;
  void SetBoundsRect(const TRect& rect);
  // The client area is the whole control unless a subclass has a frame or scroll bars.
  virtual int32_t ClientWidth() const { return width_; }
  virtual int32_t ClientHeight() const { return height_; }
  TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Visible and inside a parent chain that is showing.
  bool Showing() const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  // The colour the control is painted in: its own, or its parent's while ParentColor holds.
  TColor Color() const;
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool parentColor);

  // The font the control draws with: its own, or its parent's while ParentFont holds.
  const TFont& Font() const;
  void SetFont(const TFont& font);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool parentFont);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) {
    cursor_ = cursor;
    Changed(Change::Cursor);
  }
  // The place among its siblings that Tab visits it in; -1 after every numbered sibling.
  int32_t TabOrder() const { return tabOrder_; }
  void SetTabOrder(int32_t tabOrder) {
    tabOrder_ = tabOrder;
    Changed(Change::Keyboard);
  }

  // What assistive technology reads for the control. An empty name leaves it to the backend
  // (a label reads its caption, say).
  const std::string& AccessibleName() const { return accessibleName_; }
  void SetAccessibleName(std::string name);
  const std::string& AccessibleDescription() const { return accessibleDescription_; }
  void SetAccessibleDescription(std::string description);

  // The tooltip text for a point of the client area; an empty text shows none.
  using THintProvider = std::function<std::string(int32_t x, int32_t y)>;
  const THintProvider& HintAt() const { return hintAt_; }
  void SetHintAt(THintProvider hintAt);

  TNotifyEvent OnClick;
  // Runs OnClick; the backend calls it for a click on the control.
  virtual void Click();
  // The backend calls it on the form when the user's colours change: the control and every one
  // below it show their colours again, since system colours are resolved only when drawn.
  void SystemColorsChanged();
  // What one control does when the user's colours change: shows its colours again.
  virtual void ShowSystemColors();

  ControlPeer* Peer() const { return peer_.get(); }
  // Device pixels per pixel on the screen that shows the control or its nearest parent with a
  // peer; 1 off the screen.
  double DevicePixelRatio() const;
  // Shown on a right click, or the Menu key while the control has the focus; null for none. The
  // menu is not owned.
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }
  // Makes the peers of this control and its children, if a backend is installed and the parent
  // has one (or this is a top-level window).
  void CreatePeers();
  void DestroyPeers();

protected:
  void Changed(Change what);
  // Called when the caption or font changed, for controls that size themselves.
  virtual void TextChanged() {}
  // Tells this control and every control below it that inherits the property of a colour or
  // font change.
  void ParentPropertyChanged(Change what);

private:
  friend class TWinControl;

  TWinControl* parent_ = nullptr;
  int32_t left_ = 0;
  int32_t top_ = 0; // in the parent's unscrolled content
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool visible_ = true;
  TAlign align_ = TAlign::alNone;
  std::string caption_;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  TFont font_;
  bool parentFont_ = true;
  TCursor cursor_ = TCursor::crDefault;
  int32_t tabOrder_ = -1;
  std::string accessibleName_;
  std::string accessibleDescription_;
  THintProvider hintAt_;
  TPopupMenu* popupMenu_ = nullptr;
  std::unique_ptr<ControlPeer> peer_;
};

class TGraphicControl : public TControl {
public:
  using TControl::TControl;
};

class TWinControl : public TControl {
public:
  explicit TWinControl(TComponent* owner) : TControl(owner) {}
  // Destroys every child control, newest first, whoever owns it.
  ~TWinControl() override;

  bool IsWindowed() const override { return true; }
  // Whether Tab stops at the control; buttons and memos do, other controls only when told.
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) {
    tabStop_ = tabStop;
    Changed(Change::Keyboard);
  }
  // A new size realigns the children, since edge-aligned ones depend on the client area.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;

  // How far the content is scrolled up: children's tops are measured from the visible top.
  virtual int32_t ScrollOffset() const { return 0; }
  // Whether the child is to have a peer while this control has one: a scroll box keeps peers
  // only for the children near its visible area.
  virtual bool WantsPeerFor(const TControl& /*child*/) const { return true; }

  int32_t ControlCount() const { return static_cast<int32_t>(controls_.size()); }
  // Range-checked.
  TControl* Controls(int32_t index) const;
  // The first child listed after `child` that has a peer; null when none has. Peers stack their
  // widgets by it.
  virtual TControl* NextChildWithPeer(const TControl& child) const;

protected:
  // `child` was added, removed, moved, resized, shown, hidden or aligned; null when this
  // control's own size changed.
  virtual void ChildrenChanged(TControl* child);
  // Places the children aligned to an edge.
  void AlignControls();

private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  std::vector<TControl*> controls_;
  // The non-windowed children come first in controls_; this many of them.
  ptrdiff_t nonWindowedChildren_ = 0;
  // How many children are aligned to an edge: most parents have none and skip the alignment.
  int32_t alignedChildren_ = 0;
  bool aligning_ = false;
  bool tabStop_ = false;
};

} // namespace RodDisplay
