#pragma once
// A stored property's value as a class's property setters read it (ComponentClasses.h). Each read
// checks the value's kind, range or name and raises the error of the one who stored it for a bad
// value: the layout loader gives one per property line, and its errors name that line.

#include <RodDisplay/platform/controls/Component.h>
#include <RodDisplay/platform/graphics/Color.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RodDisplay {

class StoredValue {
public:
  virtual ~StoredValue() = default;

  virtual bool IsInteger() const = 0;
  virtual int32_t Integer(int32_t min = std::numeric_limits<int32_t>::min(),
                          int32_t max = std::numeric_limits<int32_t>::max()) const = 0;
  // True or False.
  virtual bool Boolean() const = 0;
  virtual std::string String() const = 0;
  // A list of strings, each kept exactly, trailing blanks included.
  virtual std::vector<std::string> Strings() const = 0;
  // A colour name (clBtnFace, clBlue, ...) or a plain 0x00BBGGRR number.
  virtual TColor Color() const = 0;
  // A set whose every member is one of `names`.
  virtual std::vector<std::string> Set(std::initializer_list<std::string_view> names) const = 0;
  // The name of an identifier value, whatever it is.
  virtual const std::string& Identifier() const = 0;
  // The event handler that the program bound to the name the value gives.
  virtual TNotifyEvent Handler() const = 0;
  // Raises the error of a value that the property does not take, saying why.
  [[noreturn]] virtual void Refuse(const std::string& why) const = 0;
  // Raises the error of a name the property does not know.
  [[noreturn]] virtual void RefuseName(std::string_view name) const = 0;

  // One of the named values of an enumeration.
  template <class E> E Enum(std::initializer_list<std::pair<std::string_view, E>> names) const {
    const std::string& name = Identifier();
    auto found = std::find_if(names.begin(), names.end(),
                              [&](const auto& entry) { return entry.first == name; });
    if (found == names.end()) RefuseName(name);
    return found->second;
  }
};

} // namespace RodDisplay
