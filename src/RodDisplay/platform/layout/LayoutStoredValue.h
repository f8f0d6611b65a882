#pragma once
// A property line of a stored layout as the value that a class's property setter reads: every
// bad value raises the layout error of its line, e.g. "Layout line 7: Left must be an integer,
// not a string", and a handler's name is looked up in the form's bindings.

#include <RodDisplay/platform/controls/StoredValue.h>
#include <RodDisplay/platform/layout/LayoutTree.h>

namespace RodDisplay {

class LayoutBindings;

class LayoutStoredValue final : public StoredValue {
public:
  LayoutStoredValue(const LayoutProperty& property, const LayoutBindings& bindings)
      : property_(property), bindings_(bindings) {}

  bool IsInteger() const override;
  int32_t Integer(int32_t min, int32_t max) const override;
  using StoredValue::Integer;
  bool Boolean() const override;
  std::string String() const override;
  std::vector<std::string> Strings() const override;
  TColor Color() const override;
  std::vector<std::string> Set(std::initializer_list<std::string_view> names) const override;
  const std::string& Identifier() const override;
  TNotifyEvent Handler() const override;
  [[noreturn]] void Refuse(const std::string& why) const override;
  [[noreturn]] void RefuseName(std::string_view name) const override;

private:
  const LayoutProperty& property_;
  const LayoutBindings& bindings_;
};

} // namespace RodDisplay
