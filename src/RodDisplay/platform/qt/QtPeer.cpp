#include <RodDisplay/platform/qt/QtPeer.h>

#include <QCursor>
#include <QWidget>

#include <algorithm>

namespace RodDisplay {

namespace {
Qt::CursorShape ToCursorShape(TCursor cursor) {
  return cursor == TCursor::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}
} // namespace

QtPeer::QtPeer(TControl& control, QWidget* widget) : control_(control), widget_(widget) {}

QtPeer::~QtPeer() {
  // A parent's widget may already have taken the child's widget with it.
  delete widget_.data();
}

QtPeer* QtPeer::Of(const TControl* control) {
  return control ? dynamic_cast<QtPeer*>(control->Peer()) : nullptr;
}

void QtPeer::Attach() {
  Changed(Change::Parent);
  Changed(Change::Cursor);
  for (Change what : {Change::Caption, Change::Font, Change::Color, Change::Lines, Change::Scroll})
    Refresh(what);
}

void QtPeer::Changed(Change what) {
  switch (what) {
  case Change::Parent: {
    QtPeer* parent = Of(control_.Parent());
    QWidget* parentWidget = parent ? parent->ClientWidget() : nullptr;
    if (widget_->parentWidget() != parentWidget) {
      widget_->setParent(parentWidget);
      Restack();
    }
    Place();
    ShowOrHide();
    return;
  }
  case Change::Bounds:
    Place();
    return;
  case Change::Visible:
    ShowOrHide();
    return;
  case Change::Cursor:
    widget_->setCursor(ToCursorShape(control_.Cursor()));
    return;
  default:
    Refresh(what);
  }
}

void QtPeer::Place() {
  // In the parent's content: a scrolled box moves its content widget, not each child. Qt keeps
  // geometry within QWIDGETSIZE_MAX, so far-off places are clamped to what it can represent.
  auto within = [](int32_t value, int32_t low) {
    return std::clamp<int32_t>(value, low, QWIDGETSIZE_MAX);
  };
  widget_->setGeometry(within(control_.Left(), -QWIDGETSIZE_MAX),
                       within(control_.ContentTop(), -QWIDGETSIZE_MAX), within(control_.Width(), 0),
                       within(control_.Height(), 0));
}

void QtPeer::ShowOrHide() {
  widget_->setVisible(control_.Visible());
}

void QtPeer::Refresh(Change) {
  widget_->update();
}

void QtPeer::Restack() {
  TWinControl* parent = control_.Parent();
  if (!parent) return;
  // A widget given a new parent lies above its siblings there, as the last of the parent's list
  // does: any other goes under the next sibling that has a widget.
  QtPeer* next = Of(parent->NextChildWithPeer(control_));
  if (next && next->widget_ && next->widget_->parentWidget() == widget_->parentWidget())
    widget_->stackUnder(next->widget_);
}

} // namespace RodDisplay
