#include <RodDisplay/platform/qt/QtPeer.h>

#include <RodDisplay/platform/controls/Menus.h>
#include <RodDisplay/platform/qt/Accessibility.h>
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/Hints.h>
#include <RodDisplay/platform/qt/TabOrder.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace RodDisplay {

namespace {
Qt::CursorShape ToCursorShape(TCursor cursor) {
  return cursor == TCursor::crHandPoint ? Qt::PointingHandCursor : Qt::ArrowCursor;
}

// Opens the control's context menu for a right click or the Menu key. A control without one
// leaves the event to its parent's widget, so the nearest control with a menu answers.
class MenuOpener final : public QObject {
public:
  MenuOpener(TControl& control, QWidget* widget) : QObject(widget), control_(control) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    TPopupMenu* model = control_.PopupMenu();
    if (!model || model->Items.empty()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // The menu goes with the control's widget, so no command outlives the control.
    auto* menu = new QMenu(widget);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (size_t i = 0; i < model->Items.size(); ++i) {
      QAction* action = menu->addAction(ToQString(model->Items[i].Caption));
      QObject::connect(action, &QAction::triggered, widget, [this, model, i] {
        Application().Dispatch([this, model, i] {
          // The menu may have changed while it was open.
          if (i >= model->Items.size()) throw ERangeError();
          const TMenuItem& item = model->Items[i];
          if (item.OnClick) item.OnClick(&control_);
        });
      });
    }
    menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }

private:
  TControl& control_;
};

} // namespace

QtPeer::QtPeer(TControl& control, QWidget* widget) : control_(control), widget_(widget) {
  widget->installEventFilter(new MenuOpener(control, widget));
  LinkToControl(*widget, control);
}

double QtPeer::DevicePixelRatio() const {
  return widget_ ? widget_->devicePixelRatioF() : 1;
}

QtPeer::~QtPeer() {
  // A parent's widget may already have taken the child's widget with it.
  delete widget_.data();
}

QtPeer* QtPeer::Of(const TControl* control) {
  return control ? dynamic_cast<QtPeer*>(control->Peer()) : nullptr;
}

void QtPeer::Attach() {
  for (Change what : {Change::Parent, Change::Cursor, Change::Accessible, Change::Hint})
    Changed(what);
  TakeFocus();
  // Most controls (a pattern display, say) hold no tab stop and need no new chain.
  if (HoldsTabStop(control_)) ReorderTabs();
  for (Change what : {Change::Caption, Change::Font, Change::Color, Change::Lines, Change::Scroll,
                      Change::Keyboard})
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
  case Change::Caption:
    Refresh(what);
    CaptionChanged(*widget_);
    return;
  case Change::Accessible:
    UpdateAccessibleText(*widget_, control_);
    return;
  case Change::Keyboard:
    TakeFocus();
    ReorderTabs();
    Refresh(what);
    return;
  case Change::Hint:
    if (control_.HintAt()) ShowHintsOf(*widget_, control_);
    return;
  default:
    Refresh(what);
  }
}

void QtPeer::TakeFocus() {
  auto* windowed = dynamic_cast<TWinControl*>(&control_);
  if (!windowed) return;
  Qt::FocusPolicy policy = widget_->focusPolicy();
  if (!windowed->TabStop()) {
    widget_->setFocusPolicy(Qt::FocusPolicy(policy & ~Qt::TabFocus));
  } else if (!(policy & Qt::TabFocus)) {
    widget_->setFocusPolicy(Qt::StrongFocus);
  }
}

bool QtPeer::HoldsTabStop(const TControl& control) {
  std::vector<const TControl*> pending{&control};
  while (!pending.empty()) {
    auto* windowed = dynamic_cast<const TWinControl*>(pending.back());
    pending.pop_back();
    if (!windowed) continue;
    if (windowed->TabStop()) return true;
    for (int32_t i = 0; i < windowed->ControlCount(); ++i)
      pending.push_back(windowed->Controls(i));
  }
  return false;
}

void QtPeer::ReorderTabs() {
  const TControl* window = &control_;
  while (window->Parent())
    window = window->Parent();
  if (window->Peer() && window->IsWindowed())
    ApplyTabOrder(static_cast<const TWinControl&>(*window));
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
