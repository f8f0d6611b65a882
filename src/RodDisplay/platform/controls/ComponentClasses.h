#pragma once
// The classes of components, one entry each: the name that stored layouts give the class, how a
// layout makes one, the properties a layout may store for it, and the class it derives from.
// The layers above keep their own facets of a class (its Qt peer, its accessible role, the
// painter of its picture) in a ClassFacets table keyed by the same class, and find a control's
// facet by walking from its class to the classes it derives from; so adding a class of control
// is one entry here and one in each table that the class needs a facet of.

#include <RodDisplay/platform/controls/Component.h>
#include <RodDisplay/platform/controls/StoredValue.h>

#include <initializer_list>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace RodDisplay {

struct StoredProperty {
  std::string_view Name;
  // Reads the value as the property needs it and sets it; the value raises for a bad one.
  void (*Apply)(TComponent& component, const StoredValue& value);
};

struct ComponentClass {
  std::type_index Type;
  // The registered class it derives from; null for TComponent, the root.
  const ComponentClass* Base = nullptr;
  // As stored layouts name it; empty for a class that no layout names (the abstract ones).
  std::string_view Name;
  // A new component owned by `owner`; null where a layout makes none: the abstract classes, and
  // the form, which exists before its layout is read.
  TComponent* (*Create)(TComponent* owner) = nullptr;
  // What a layout may store for the class, in no particular order.
  std::vector<StoredProperty> Properties;
  // Runs once a layout has set all the stored properties; null for most classes.
  void (*Loaded)(TComponent& component) = nullptr;
  // Whether the component is of this class or of one derived from it.
  bool (*Is)(const TComponent& component) = nullptr;

  const StoredProperty* FindProperty(std::string_view name) const;
};

// Every registered class, each after the class it derives from.
const std::vector<ComponentClass>& ComponentClasses();
// Null for a name that no class has.
const ComponentClass* FindComponentClass(std::string_view name);
// Exactly that class; null when it is not registered.
const ComponentClass* FindComponentClass(std::type_index type);
template <class T> const ComponentClass* ComponentClassOf() {
  return FindComponentClass(std::type_index(typeid(T)));
}
// The registered class of the component: its own, or for a class that is not registered (a
// program's form, the rod of the components) the registered one it derives from most closely.
const ComponentClass& ClassOf(const TComponent& component);

// One facet per class, found for a component by walking from its class towards the root.
template <class Facet> class ClassFacets {
public:
  using Entry = std::pair<std::type_index, Facet>;
  template <class T> static Entry For(Facet facet) {
    return {std::type_index(typeid(T)), std::move(facet)};
  }

  // Raises Exception for a class that is not registered, whose facet could never be found.
  ClassFacets(std::initializer_list<Entry> entries);

  // The facet of the nearest class, from the component's own towards the root, that has one
  // for which `has` holds; null when none has.
  template <class Has> const Facet* Find(const TComponent& component, Has has) const {
    for (const ComponentClass* type = &ClassOf(component); type; type = type->Base) {
      auto found = facets_.find(type->Type);
      if (found != facets_.end() && has(found->second)) return &found->second;
    }
    return nullptr;
  }
  const Facet* Find(const TComponent& component) const {
    return Find(component, [](const Facet&) { return true; });
  }

private:
  std::unordered_map<std::type_index, Facet> facets_;
};

// Raises Exception unless the class is registered.
void CheckRegistered(std::type_index type);

template <class Facet> ClassFacets<Facet>::ClassFacets(std::initializer_list<Entry> entries) {
  for (const Entry& entry : entries) {
    CheckRegistered(entry.first);
    facets_.insert(entry);
  }
}

} // namespace RodDisplay
