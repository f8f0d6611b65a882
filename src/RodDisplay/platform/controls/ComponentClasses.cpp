/*
 * Looks up entries of the registered class table by stored name, by exact C++ type or by a live
 * component. ClassOf tries the exact type first and falls back to NearestRegistered, which tests
 * the table entry by entry and remembers the answer. The results point into the one table that
 * ComponentClasses() keeps, so its entries must not move once a lookup has run.
 */
#include <RodDisplay/platform/controls/ComponentClasses.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <algorithm>
#include <mutex>
#include <string>

namespace RodDisplay {

namespace {

int32_t Depth(const ComponentClass& type) {
  int32_t depth = 0;
  for (const ComponentClass* base = type.Base; base; base = base->Base)
    ++depth;
  return depth;
}

// Filled once on first use and only read afterwards, so it needs no lock of its own.
const std::unordered_map<std::type_index, const ComponentClass*>& ByType() {
  static const auto byType = [] {
    std::unordered_map<std::type_index, const ComponentClass*> map;
    for (const ComponentClass& type : ComponentClasses())
      map.emplace(type.Type, &type);
    return map;
  }();
  return byType;
}

// The registered class that a class of no entry derives from most closely, found once per class.
const ComponentClass& NearestRegistered(const TComponent& component) {
  static std::mutex mutex;
  static std::unordered_map<std::type_index, const ComponentClass*> found;
  const std::type_index type(typeid(component));
  // The cache grows while the program runs, so lookup and insertion share one lock.
  std::lock_guard lock(mutex);
  if (auto known = found.find(type); known != found.end()) return *known->second;
  // The root, TComponent, holds for every component.
  const ComponentClass* nearest = &ComponentClasses().front();
  // Base classes match too, so the deepest match wins: for a class derived from TForm, TControl
  // (1) and TWinControl (2) lose to TForm (3).
  for (const ComponentClass& candidate : ComponentClasses())
    if (candidate.Is(component) && Depth(candidate) > Depth(*nearest)) nearest = &candidate;
  found.emplace(type, nearest);
  return *nearest;
}

} // namespace

const StoredProperty* ComponentClass::FindProperty(std::string_view name) const {
  auto found = std::find_if(Properties.begin(), Properties.end(),
                            [&](const StoredProperty& property) { return property.Name == name; });
  return found == Properties.end() ? nullptr : &*found;
}

const ComponentClass* FindComponentClass(std::string_view name) {
  // Abstract classes have empty names, so an empty name would otherwise match the root entry.
  if (name.empty()) return nullptr;
  const std::vector<ComponentClass>& classes = ComponentClasses();
  auto found = std::find_if(classes.begin(), classes.end(),
                            [&](const ComponentClass& type) { return type.Name == name; });
  return found == classes.end() ? nullptr : &*found;
}

const ComponentClass* FindComponentClass(std::type_index type) {
  auto found = ByType().find(type);
  return found == ByType().end() ? nullptr : found->second;
}

const ComponentClass& ClassOf(const TComponent& component) {
  if (const ComponentClass* own = FindComponentClass(std::type_index(typeid(component))))
    return *own;
  return NearestRegistered(component);
}

void CheckRegistered(std::type_index type) {
  if (!FindComponentClass(type))
    throw Exception(std::string("The class ") + type.name() + " is not registered");
}

} // namespace RodDisplay
