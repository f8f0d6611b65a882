/*
 * Ties layout names to component fields and event handlers in two separate tables, so a field and
 * a handler may share a name. Registering a name twice in one table throws, while looking up an
 * unknown name gives null.
 */
#include <RodDisplay/platform/layout/LayoutBindings.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <algorithm>

namespace RodDisplay {

std::string_view LayoutBindings::CreatableClassName(const ComponentClass* type) {
  if (!type || !type->Create) throw Exception("A layout cannot create components of this class");
  return type->Name;
}

void LayoutBindings::AddField(FieldBinding binding) {
  // Checked before the move below, so a refused binding leaves the table unchanged.
  if (FindField(binding.Name))
    throw Exception("Layout field '" + binding.Name + "' is bound twice");
  fields_.push_back(std::move(binding));
}

void LayoutBindings::Handler(std::string name, TNotifyEvent handler) {
  if (FindHandler(name)) throw Exception("Layout handler '" + name + "' is bound twice");
  handlers_.emplace_back(std::move(name), std::move(handler));
}

const LayoutBindings::FieldBinding* LayoutBindings::FindField(std::string_view name) const {
  auto found = std::find_if(fields_.begin(), fields_.end(),
                            [&](const FieldBinding& field) { return field.Name == name; });
  // Points at the stored element, not a copy, so it holds only while that element stays in place.
  return found == fields_.end() ? nullptr : &*found;
}

const TNotifyEvent* LayoutBindings::FindHandler(std::string_view name) const {
  auto found = std::find_if(handlers_.begin(), handlers_.end(),
                            [&](const auto& handler) { return handler.first == name; });
  return found == handlers_.end() ? nullptr : &found->second;
}

} // namespace RodDisplay
