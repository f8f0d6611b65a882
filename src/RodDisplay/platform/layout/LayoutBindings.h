#pragma once
// The names by which a form's stored layout reaches the form's code: its published component
// fields and its event handlers. A form registers each name once, before loading its layout:
//
//   LayoutBindings bindings;
//   bindings.Field("Image1", Image1);              // TImage* Image1
//   bindings.Handler("DrawRodsBtnClick", [this](TObject* sender) { DrawRodsBtnClick(sender); });
//   LoadLayout(*this, Unit1Layout, bindings);
//
// The bindings keep references to the fields, so they must not outlive the form.

#include <RodDisplay/platform/controls/Component.h>
#include <RodDisplay/platform/controls/ComponentClasses.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RodDisplay {

class LayoutBindings {
public:
  struct FieldBinding {
    std::string Name;
    std::string_view ClassName;
    // Points the field at the component if it is of the field's class; false if it is not.
    std::function<bool(TComponent&)> Assign;
  };

  // The field is set when loading creates the component of that name. T is one of the classes
  // a layout can create; the component must be a T (or derived from it). Raises Exception if
  // the name is already registered or no layout creates a T.
  template <class T> void Field(std::string name, T*& field) {
    AddField({std::move(name), CreatableClassName(ComponentClassOf<T>()),
              [&field](TComponent& component) {
                auto* typed = dynamic_cast<T*>(&component);
                if (typed) field = typed;
                return typed != nullptr;
              }});
  }

  // The handler that event properties (OnClick, OnCreate) naming it are bound to. Raises
  // Exception if the name is already registered.
  void Handler(std::string name, TNotifyEvent handler);

  // For the loader.
  const std::vector<FieldBinding>& Fields() const { return fields_; }
  const FieldBinding* FindField(std::string_view name) const;
  const TNotifyEvent* FindHandler(std::string_view name) const;

private:
  // The name of a class that layouts create; raises Exception for any other.
  static std::string_view CreatableClassName(const ComponentClass* type);
  void AddField(FieldBinding binding);

  std::vector<FieldBinding> fields_;
  std::vector<std::pair<std::string, TNotifyEvent>> handlers_;
};

} // namespace RodDisplay
