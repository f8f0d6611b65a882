#pragma once
// Ownership: a component is created with an owner, which frees it when it is itself destroyed.
// A component destroyed earlier leaves its owner's list as it goes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace RodDisplay {

class TObject {
public:
  virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int32_t ComponentCount() const { return static_cast<int32_t>(components_.size()); }
  // The components this one owns, in the order they were created; range-checked.
  TComponent* Components(int32_t index) const;
  // The owned component with that name, or null.
  TComponent* FindComponent(std::string_view name) const;

private:
  void RemoveComponent(TComponent* component);

  TComponent* owner_;
  std::string name_;
  std::vector<TComponent*> components_;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

} // namespace RodDisplay
