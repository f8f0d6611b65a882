#pragma once
// The tree that parsing a stored layout gives: one object per component, each with its
// properties in stored order and its child objects. It says nothing about what the names mean;
// the loader gives them their meaning.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace RodDisplay {

enum class LayoutValueKind { Integer, Identifier, String, Set, List };

// "an integer", "an identifier", ... for messages.
std::string_view DescribeKind(LayoutValueKind kind);

struct LayoutValue {
  LayoutValueKind Kind = LayoutValueKind::Integer;
  int32_t Line = 0;
  // Integer: decimal literals lie in -4294967295..4294967295, hexadecimal ones ($00D2FFFF) in
  // 0..$FFFFFFFF; each property decides which part of that range it takes.
  int64_t Integer = 0;
  // Identifier: its name. String: the text, with '' and #NN resolved and pieces joined, UTF-8.
  std::string Text;
  // Set: its identifiers in stored order.
  std::vector<std::string> Names;
  // List: its items in stored order; none of them is a set or a list.
  std::vector<LayoutValue> Items;
};

struct LayoutProperty {
  // Dotted for a property of a part: "Font.Height", "Lines.Strings".
  std::string Name;
  LayoutValue Value;
  int32_t Line = 0;
};

struct LayoutObject {
  std::string Name;
  std::string ClassName;
  int32_t Line = 0;
  std::vector<LayoutProperty> Properties;
  std::vector<LayoutObject> Children;
};

} // namespace RodDisplay
