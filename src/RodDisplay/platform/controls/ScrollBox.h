#pragma once

#include <RodDisplay/platform/controls/ContentIndex.h>
#include <RodDisplay/platform/controls/Control.h>

namespace RodDisplay {

// A scrolling area with a single border. Its children's tops are measured from the top of the
// visible area; the vertical range follows the bottoms of the visible children, and moving the
// position moves every child (hidden ones too) by the same distance.
//
// However many children it holds, only those near the view have peers: the ones that overlap the
// peer band, which reaches one visible height above and below the view as it was when the band
// last moved. The backend moves the band after the view has moved and before it paints, so that
// a run of changes (a Clear scrolling back through thousands of children) moves it once.
class TScrollBox : public TWinControl {
public:
  static constexpr int32_t BorderWidth = 2;
  static constexpr int32_t ScrollBarWidth = 17;

  class TScrollBar {
  public:
    int32_t Position() const { return position_; }
    void SetPosition(int32_t position);
    // The height of the content: the lowest bottom of a visible child, in unscrolled terms.
    int32_t Range() const { return range_; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The scroll bar is on screen: enabled and the content taller than the visible area.
    bool Shown() const;
    int32_t MaxPosition() const;

  private:
    friend class TScrollBox;
    explicit TScrollBar(TScrollBox& box, bool vertical) : box_(box), vertical_(vertical) {}
    TScrollBox& box_;
    bool vertical_;
    int32_t position_ = 0;
    int32_t range_ = 0;
    bool visible_ = true;
  };

  explicit TScrollBox(TComponent* owner);

  TScrollBar VertScrollBar{*this, true};
  // Only its visibility matters: the box never scrolls sideways.
  TScrollBar HorzScrollBar{*this, false};

  int32_t ScrollOffset() const override { return VertScrollBar.Position(); }
  int32_t ClientWidth() const override;
  int32_t ClientHeight() const override;

  // Scrolls by the least distance that brings the control (a child) into view; a control taller
  // than the visible area gets its top on the top.
  void ScrollInView(const TControl* control);

  bool WantsPeerFor(const TControl& child) const override;
  TControl* NextChildWithPeer(const TControl& child) const override;
  // Centres the peer band on the view: children that leave it lose their peers, children that
  // enter it get theirs.
  void MovePeerBand();

protected:
  void ChildrenChanged(TControl* child) override;

private:
  struct Span {
    int64_t Top = 0;
    int64_t Bottom = 0;
  };

  void UpdateRange();

  ContentIndex content_;
  Span peerBand_;
};

} // namespace RodDisplay
