/*
 * Turns a value's kind into a phrase with its article, ready to be joined into an error message.
 */
#include <RodDisplay/platform/layout/LayoutTree.h>

namespace RodDisplay {

std::string_view DescribeKind(LayoutValueKind kind) {
  switch (kind) {
  case LayoutValueKind::Integer:
    return "an integer";
  case LayoutValueKind::Identifier:
    return "an identifier";
  case LayoutValueKind::String:
    return "a string";
  case LayoutValueKind::Set:
    return "a set";
  case LayoutValueKind::List:
    return "a list";
  }
  // Only a kind outside the enumeration gets here.
  return "a value";
}

} // namespace RodDisplay
