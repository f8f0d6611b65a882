/*
 * Turns parsed layout values into the types that properties need. Each reader checks the value's
 * kind first, then its range or names where it has such limits, so a caller gets either a usable
 * value or the layout error of the line. Booleans and colour names go through ReadEnum, which
 * takes an identifier and matches it exactly, case included.
 */
#include <RodDisplay/platform/layout/LayoutValues.h>

#include <RodDisplay/platform/layout/LayoutError.h>

#include <cstdio>

namespace RodDisplay {

namespace {

// Reports the line of the value, which the tree keeps apart from the line of the property.
void ExpectKind(const LayoutProperty& property, LayoutValueKind kind) {
  const LayoutValue& value = property.Value;
  if (value.Kind == kind) return;
  ThrowLayoutError(value.Line, property.Name + " must be " + std::string(DescribeKind(kind)) +
                                   ", not " + std::string(DescribeKind(value.Kind)));
}

std::string Hex(int64_t value) {
  char text[24];
  // Eight digits are a minimum, not a limit: 255 gives $000000FF, while larger numbers take up to
  // sixteen digits, which still fit the buffer with the $ and the terminator.
  std::snprintf(text, sizeof text, "$%08llX", static_cast<unsigned long long>(value));
  return text;
}

} // namespace

int32_t ReadInteger(const LayoutProperty& property, int32_t min, int32_t max) {
  ExpectKind(property, LayoutValueKind::Integer);
  int64_t value = property.Value.Integer;
  // Compared while still 64 bits wide, so that the cast below cannot change the number: $FFFFFFFF
  // is 4294967295 here and fails the default maximum of 2147483647 instead of turning into -1.
  if (value < min || value > max)
    ThrowLayoutError(property.Value.Line, property.Name + " must lie in " + std::to_string(min) +
                                              ".." + std::to_string(max) + ", not " +
                                              std::to_string(value));
  return static_cast<int32_t>(value);
}

bool ReadBoolean(const LayoutProperty& property) {
  return ReadEnum<bool>(property, {{"True", true}, {"False", false}});
}

std::string ReadString(const LayoutProperty& property) {
  ExpectKind(property, LayoutValueKind::String);
  return property.Value.Text;
}

// An empty list gives an empty vector. The first item that is not a string ends the read with that
// item's own line.
std::vector<std::string> ReadStrings(const LayoutProperty& property) {
  ExpectKind(property, LayoutValueKind::List);
  std::vector<std::string> strings;
  for (const LayoutValue& item : property.Value.Items) {
    if (item.Kind != LayoutValueKind::String)
      ThrowLayoutError(item.Line, property.Name + " must hold strings, not " +
                                      std::string(DescribeKind(item.Kind)));
    strings.push_back(item.Text);
  }
  return strings;
}

// An identifier must be one of the names below. A number outside the range is shown in
// hexadecimal, as $01000000, but a negative one in decimal, because Hex would print -1 as
// $FFFFFFFFFFFFFFFF.
TColor ReadColor(const LayoutProperty& property) {
  const LayoutValue& value = property.Value;
  if (value.Kind == LayoutValueKind::Identifier)
    return ReadEnum<TColor>(property, {{"clBlack", clBlack},
                                       {"clWhite", clWhite},
                                       {"clRed", clRed},
                                       {"clAqua", clAqua},
                                       {"clGray", clGray},
                                       {"clSilver", clSilver},
                                       {"clBlue", clBlue},
                                       {"clWindowText", clWindowText},
                                       {"clBtnFace", clBtnFace}});
  if (value.Kind != LayoutValueKind::Integer)
    ThrowLayoutError(value.Line, property.Name + " must be a colour name or number, not " +
                                     std::string(DescribeKind(value.Kind)));
  // System colours have names; a number is always a plain colour.
  if (value.Integer < 0 || value.Integer > 0xFFFFFF)
    ThrowLayoutError(value.Line,
                     property.Name + " must lie in $00000000..$00FFFFFF, not " +
                         (value.Integer < 0 ? std::to_string(value.Integer) : Hex(value.Integer)));
  return static_cast<TColor>(value.Integer);
}

std::vector<std::string> ReadSet(const LayoutProperty& property,
                                 std::initializer_list<std::string_view> names) {
  ExpectKind(property, LayoutValueKind::Set);
  // The first name not listed raises the error. An empty set passes, and a repeated name stays
  // repeated in the result.
  for (const std::string& name : property.Value.Names)
    if (std::find(names.begin(), names.end(), name) == names.end())
      ThrowUnknownValue(property, name);
  return property.Value.Names;
}

const std::string& ReadIdentifier(const LayoutProperty& property) {
  ExpectKind(property, LayoutValueKind::Identifier);
  return property.Value.Text;
}

void ThrowUnknownValue(const LayoutProperty& property, std::string_view name) {
  ThrowLayoutError(property.Value.Line,
                   "unknown value '" + std::string(name) + "' for " + property.Name);
}

} // namespace RodDisplay
