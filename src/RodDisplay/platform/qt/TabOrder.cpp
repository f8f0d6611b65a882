#include <RodDisplay/platform/qt/TabOrder.h>

#include <RodDisplay/platform/qt/QtPeer.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace RodDisplay {

namespace {

void CollectTabStops(const TWinControl& parent, std::vector<QWidget*>& chain) {
  std::vector<const TWinControl*> children;
  for (int32_t i = 0; i < parent.ControlCount(); ++i)
    if (auto* child = dynamic_cast<const TWinControl*>(parent.Controls(i)))
      children.push_back(child);
  auto place = [](const TWinControl* control) {
    return control->TabOrder() < 0 ? std::numeric_limits<int32_t>::max() : control->TabOrder();
  };
  std::stable_sort(children.begin(), children.end(),
                   [&](auto* a, auto* b) { return place(a) < place(b); });
  for (const TWinControl* child : children) {
    QtPeer* peer = QtPeer::Of(child);
    if (child->TabStop() && peer) chain.push_back(peer->Widget());
    CollectTabStops(*child, chain);
  }
}

} // namespace

void ApplyTabOrder(const TWinControl& window) {
  std::vector<QWidget*> chain;
  CollectTabStops(window, chain);
  for (size_t i = 1; i < chain.size(); ++i)
    QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace RodDisplay
