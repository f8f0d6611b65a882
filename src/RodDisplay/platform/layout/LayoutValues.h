#pragma once
// A property's value read as the type the property needs. A value of another kind, out of
// range or not among the names the property knows raises the layout error of its line, e.g.
// "Layout line 7: Left must be an integer, not a string".

#include <RodDisplay/platform/graphics/Color.h>
#include <RodDisplay/platform/layout/LayoutTree.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RodDisplay {

int32_t ReadInteger(const LayoutProperty& property,
                    int32_t min = std::numeric_limits<int32_t>::min(),
                    int32_t max = std::numeric_limits<int32_t>::max());
// True or False.
bool ReadBoolean(const LayoutProperty& property);
std::string ReadString(const LayoutProperty& property);
// A list of strings, each kept exactly, trailing blanks included.
std::vector<std::string> ReadStrings(const LayoutProperty& property);
// A colour name (clBtnFace, clBlue, ...) or a plain 0x00BBGGRR number such as $00D2FFFF.
TColor ReadColor(const LayoutProperty& property);
// A set whose every member is one of `names`.
std::vector<std::string> ReadSet(const LayoutProperty& property,
                                 std::initializer_list<std::string_view> names);
// The name of an identifier value, whatever it is.
const std::string& ReadIdentifier(const LayoutProperty& property);
[[noreturn]] void ThrowUnknownValue(const LayoutProperty& property, std::string_view name);

// One of the named values of an enumeration.
template <class E>
E ReadEnum(const LayoutProperty& property,
           std::initializer_list<std::pair<std::string_view, E>> names) {
  const std::string& name = ReadIdentifier(property);
  auto found = std::find_if(names.begin(), names.end(),
                            [&](const auto& entry) { return entry.first == name; });
  if (found == names.end()) ThrowUnknownValue(property, name);
  return found->second;
}

} // namespace RodDisplay
