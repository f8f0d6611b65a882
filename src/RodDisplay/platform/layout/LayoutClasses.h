#pragma once
// The classes a stored layout can name, how each is created and which properties it takes.

#include <RodDisplay/platform/controls/Component.h>
#include <RodDisplay/platform/layout/LayoutTree.h>

#include <string_view>
#include <vector>

namespace RodDisplay {

class LayoutBindings;

// What a property's setter works on.
struct PropertyTarget {
  TComponent& Component;
  const LayoutProperty& Property;
  const LayoutBindings& Bindings;
  // The component as the class whose table holds the setter.
  template <class T> T& As() const { return static_cast<T&>(Component); }
};

struct LayoutPropertyDef {
  std::string_view Name;
  // Checks the value and sets it; raises the layout error of the value's line.
  void (*Apply)(const PropertyTarget& target);
};

struct LayoutClass {
  std::string_view Name;
  // A new component of the class owned by `owner`; null for the form, which exists before its
  // layout is read.
  TComponent* (*Create)(TComponent* owner);
  std::vector<LayoutPropertyDef> Properties;
  // Runs once all the properties are set; null for most classes.
  void (*Loaded)(TComponent& component);

  const LayoutPropertyDef* FindProperty(std::string_view name) const;
};

// Null for a class that layouts cannot create.
const LayoutClass* FindLayoutClass(std::string_view name);
// The properties of the form itself, the root object of its layout.
const LayoutClass& FormLayoutClass();

} // namespace RodDisplay
