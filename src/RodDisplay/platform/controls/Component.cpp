#include <RodDisplay/platform/controls/Component.h>

#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/platform/runtime/detail/Capacity.h>

#include <algorithm>
#include <iterator>

namespace RodDisplay {

TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
  // Newest first; each one removes itself from this list as it goes.
  while (!components_.empty())
    delete components_.back();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Components mostly go newest first (a Clear, an owner's own destruction), so the search
  // starts at the end and the removal shifts nothing.
  auto found = std::find(components_.rbegin(), components_.rend(), component);
  if (found == components_.rend()) return;
  components_.erase(std::next(found).base());
  GiveBackSpareRoom(components_);
}

TComponent* TComponent::Components(int32_t index) const {
  if (index < 0 || index >= ComponentCount()) throw ERangeError();
  return components_[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  auto found = std::find_if(components_.begin(), components_.end(),
                            [&](TComponent* c) { return c->Name() == name; });
  return found == components_.end() ? nullptr : *found;
}

} // namespace RodDisplay
