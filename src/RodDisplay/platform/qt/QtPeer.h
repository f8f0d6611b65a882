#pragma once
// The common part of every Qt peer: one widget per control, placed at the control's bounds in
// its parent's client widget, shown while the control is visible and stacked in the order of the
// parent's list of children.

#include <RodDisplay/platform/controls/Control.h>
#include <RodDisplay/platform/controls/WidgetSet.h>

#include <QPointer>
#include <QWidget>

namespace RodDisplay {

class QtPeer : public ControlPeer {
public:
  // Takes ownership of the widget.
  QtPeer(TControl& control, QWidget* widget);
  ~QtPeer() override;

  // Puts the widget into its parent's client widget and brings it up to date with the model.
  void Attach();
  void Changed(Change what) override;
  double DevicePixelRatio() const override;

  QWidget* Widget() const { return widget_; }
  // The widget that holds the widgets of the control's children.
  virtual QWidget* ClientWidget() const { return widget_; }

  // The Qt peer of a control, or null when it has none.
  static QtPeer* Of(const TControl* control);

protected:
  // Moves and sizes the widget from the model's bounds.
  virtual void Place();
  virtual void ShowOrHide();
  // Any other change: repaint unless a peer does more.
  virtual void Refresh(Change what);

  TControl& control_;

private:
  void Restack();
  // Takes Tab focus as a tab stop, or not at all.
  void TakeFocus();
  // Chains the window's tab stops again after a change of a place in the tab order.
  // Whether the control or anything inside it takes the focus by Tab.
  static bool HoldsTabStop(const TControl& control);
  void ReorderTabs();

  QPointer<QWidget> widget_;
};

} // namespace RodDisplay
