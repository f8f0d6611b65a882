/*
 * Answers a property setter's questions about one stored property by passing that property to the
 * readers of LayoutValues, which check the value and raise the layout error of its line. Only a
 * handler needs more than the property: its name is looked up in the bindings.
 */
#include <RodDisplay/platform/layout/LayoutStoredValue.h>

#include <RodDisplay/platform/layout/LayoutBindings.h>
#include <RodDisplay/platform/layout/LayoutError.h>
#include <RodDisplay/platform/layout/LayoutValues.h>

namespace RodDisplay {

bool LayoutStoredValue::IsInteger() const {
  return property_.Value.Kind == LayoutValueKind::Integer;
}

int32_t LayoutStoredValue::Integer(int32_t min, int32_t max) const {
  return ReadInteger(property_, min, max);
}

bool LayoutStoredValue::Boolean() const {
  return ReadBoolean(property_);
}

std::string LayoutStoredValue::String() const {
  return ReadString(property_);
}

std::vector<std::string> LayoutStoredValue::Strings() const {
  return ReadStrings(property_);
}

TColor LayoutStoredValue::Color() const {
  return ReadColor(property_);
}

std::vector<std::string>
LayoutStoredValue::Set(std::initializer_list<std::string_view> names) const {
  return ReadSet(property_, names);
}

// The reference points into the parsed property, so it must not be used after the layout tree is
// gone.
const std::string& LayoutStoredValue::Identifier() const {
  return ReadIdentifier(property_);
}

TNotifyEvent LayoutStoredValue::Handler() const {
  const std::string& name = ReadIdentifier(property_);
  // A null result means the name is not bound; that is reported at the value's line.
  const TNotifyEvent* handler = bindings_.FindHandler(name);
  if (!handler)
    ThrowLayoutError(property_.Value.Line, "unknown handler '" + name + "' for " + property_.Name);
  return *handler;
}

void LayoutStoredValue::Refuse(const std::string& why) const {
  ThrowLayoutError(property_.Value.Line, why);
}

void LayoutStoredValue::RefuseName(std::string_view name) const {
  ThrowUnknownValue(property_, name);
}

} // namespace RodDisplay
