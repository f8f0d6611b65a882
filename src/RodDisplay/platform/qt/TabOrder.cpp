#include <RodDisplay/platform/qt/TabOrder.h>

#include <RodDisplay/platform/qt/QtPeer.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace RodDisplay {

namespace {

// The windowed children that have widgets, in tab order (those without a place last, in list
// order). A child without a widget has none below it either: a scroll box makes widgets only for
// the children near its view, so thousands of others are passed over here.
std::vector<const TWinControl*> ShownWindowedChildren(const TWinControl& parent) {
  std::vector<const TWinControl*> children;
  for (int32_t i = 0; i < parent.ControlCount(); ++i) {
    const TControl* child = parent.Controls(i);
    if (!child->Peer()) continue;
    if (auto* windowed = dynamic_cast<const TWinControl*>(child)) children.push_back(windowed);
  }
  auto place = [](const TWinControl* control) {
    return control->TabOrder() < 0 ? std::numeric_limits<int32_t>::max() : control->TabOrder();
  };
  std::stable_sort(children.begin(), children.end(),
                   [&](auto* a, auto* b) { return place(a) < place(b); });
  return children;
}

// Every tab stop below the window, each before what lies inside it, siblings in tab order: a
// walk from a list of pending controls, since the tree may be deeper than the stack.
std::vector<QWidget*> TabChain(const TWinControl& window) {
  std::vector<QWidget*> chain;
  std::vector<const TWinControl*> pending;
  auto expand = [&](const TWinControl& parent) {
    const std::vector<const TWinControl*> children = ShownWindowedChildren(parent);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  };
  expand(window);
  while (!pending.empty()) {
    const TWinControl* control = pending.back();
    pending.pop_back();
    if (control->TabStop()) chain.push_back(QtPeer::Of(control)->Widget());
    expand(*control);
  }
  return chain;
}

} // namespace

void ApplyTabOrder(const TWinControl& window) {
  const std::vector<QWidget*> chain = TabChain(window);
  for (size_t i = 1; i < chain.size(); ++i)
    QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace RodDisplay
