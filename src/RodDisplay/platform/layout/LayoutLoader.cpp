/*
 * Walks the parsed tree depth first and builds its components into the form. Each object is
 * created, named, given a parent if it is a control, bound to its field and given its properties
 * before its children are loaded. names_ gathers every name on the way, the root's included, to
 * catch repeats and, at the end, bound fields that no component matched. The whole text is parsed
 * before this starts, so a malformed text leaves the form untouched.
 */
#include <RodDisplay/platform/layout/LayoutLoader.h>

#include <RodDisplay/platform/controls/ComponentClasses.h>
#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/layout/LayoutBindings.h>
#include <RodDisplay/platform/layout/LayoutError.h>
#include <RodDisplay/platform/layout/LayoutParser.h>
#include <RodDisplay/platform/layout/LayoutStoredValue.h>

#include <set>
#include <string>

namespace RodDisplay {

namespace {

bool IsBounds(std::string_view name) {
  return name == "Left" || name == "Top" || name == "Width" || name == "Height";
}

// Serves one load only, since names_ is never cleared.
class Loader {
public:
  Loader(TForm& form, const LayoutBindings& bindings) : form_(form), bindings_(bindings) {}

  void LoadRoot(const LayoutObject& root) {
    form_.SetName(root.Name);
    names_.insert(root.Name);
    // The form exists before its layout is read; its own class may be the program's.
    SetProperties(form_, *ComponentClassOf<TForm>(), root);
    for (const LayoutObject& child : root.Children)
      LoadChild(child, form_);
    for (const LayoutBindings::FieldBinding& field : bindings_.Fields())
      if (!names_.contains(field.Name))
        ThrowLayoutError(root.Line, "no component named '" + field.Name +
                                        "', which the form binds to a field");
  }

private:
  void LoadChild(const LayoutObject& object, TWinControl& parent) {
    const ComponentClass* layoutClass = FindComponentClass(object.ClassName);
    // A class may be known and still have no Create; both cases are reported as an unknown class.
    if (!layoutClass || !layoutClass->Create)
      ThrowLayoutError(object.Line, "unknown class '" + object.ClassName + "'");
    // Done before creation, so a repeated name makes no second component.
    if (!names_.insert(object.Name).second)
      ThrowLayoutError(object.Line, "a component named '" + object.Name + "' already exists");

    // The owner is the form however deep the object is nested; only the parent follows the
    // nesting.
    TComponent* component = layoutClass->Create(&form_);
    component->SetName(object.Name);
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetParent(&parent);
    BindField(object, *component);
    SetProperties(*component, *layoutClass, object);

    if (object.Children.empty()) return;
    // Tested only when there are children, so a component that cannot hold any is accepted as long
    // as none is written in it.
    auto* container = dynamic_cast<TWinControl*>(component);
    if (!container)
      ThrowLayoutError(object.Children.front().Line,
                       object.Name + " (" + object.ClassName + ") cannot hold other components");
    for (const LayoutObject& child : object.Children)
      LoadChild(child, *container);
  }

  // A component without a bound field is fine. Assign both tests the class and sets the field, so
  // a false result means the field was left alone.
  void BindField(const LayoutObject& object, TComponent& component) {
    const LayoutBindings::FieldBinding* field = bindings_.FindField(object.Name);
    if (!field || field->Assign(component)) return;
    ThrowLayoutError(object.Line, object.Name + " is a " + object.ClassName +
                                      ", but its field is a " + std::string(field->ClassName));
  }

  void SetProperties(TComponent& component, const ComponentClass& layoutClass,
                     const LayoutObject& object) {
    // The first pass looks up every property, bounds included, and applies all but the bounds.
    // Stored as Left, Caption, Width, they are applied as Caption, Left, Width.
    for (const LayoutProperty& property : object.Properties) {
      const StoredProperty* def = layoutClass.FindProperty(property.Name);
      if (!def)
        ThrowLayoutError(property.Line,
                         "unknown property '" + property.Name + "' of " + object.ClassName);
      if (!IsBounds(property.Name)) def->Apply(component, LayoutStoredValue(property, bindings_));
    }
    // No null check is needed here, because the first pass has already raised for any unknown
    // name.
    for (const LayoutProperty& property : object.Properties)
      if (IsBounds(property.Name))
        layoutClass.FindProperty(property.Name)
            ->Apply(component, LayoutStoredValue(property, bindings_));
    // Must come after the bounds, or they would overwrite the size this step gives.
    if (layoutClass.Loaded) layoutClass.Loaded(component);
  }

  TForm& form_;
  const LayoutBindings& bindings_;
  std::set<std::string, std::less<>> names_;
};

} // namespace

void LoadLayout(TForm& form, std::string_view text, const LayoutBindings& bindings) {
  LayoutObject root = ParseLayout(text);
  Loader(form, bindings).LoadRoot(root);
}

} // namespace RodDisplay
