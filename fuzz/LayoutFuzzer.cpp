// The stored-layout parser on arbitrary text. The only outcomes allowed are a tree whose every
// line number lies in the text and whose nesting stays within MaxLayoutDepth, or an Exception
// whose message names a line of the text: "Layout line N: ...". Anything else aborts.

#include "FuzzSupport.h"
#include <RodDisplay/platform/layout/LayoutParser.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

using namespace RodDisplay;
using fuzz::Fail;
using fuzz::Input;

namespace {

void CheckLine(int32_t line, int32_t lines, const char* of) {
  if (line < 1 || line > lines)
    Fail(std::string("line ") + std::to_string(line) + " of " + of + " outside 1.." +
         std::to_string(lines));
}

void CheckValue(const LayoutValue& value, int32_t lines) {
  CheckLine(value.Line, lines, "a value");
  for (const LayoutValue& item : value.Items) {
    if (item.Kind == LayoutValueKind::Set || item.Kind == LayoutValueKind::List)
      Fail("a list holds a set or a list");
    CheckValue(item, lines);
  }
}

void CheckObject(const LayoutObject& object, int32_t depth, int32_t lines) {
  if (depth > MaxLayoutDepth) Fail("objects nested " + std::to_string(depth) + " deep");
  if (object.Name.empty() || object.ClassName.empty()) Fail("an object without a name or class");
  CheckLine(object.Line, lines, "an object");
  for (const LayoutProperty& property : object.Properties) {
    CheckLine(property.Line, lines, "a property");
    CheckValue(property.Value, lines);
  }
  for (const LayoutObject& child : object.Children)
    CheckObject(child, depth + 1, lines);
}

// N of a message "Layout line N: text", the text not empty and on one line.
int32_t NamedLine(const std::string& message) {
  const auto read = fuzz::ReadLayoutMessage(message);
  if (!read || read->Line > INT32_MAX || read->Text.empty() ||
      message.find('\n') != std::string::npos)
    Fail("unexpected message: " + message);
  return static_cast<int32_t>(read->Line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int32_t lines = 1;
  for (char c : text)
    lines += c == '\n';

  try {
    CheckObject(ParseLayout(text), 1, lines);
  } catch (const Exception& error) {
    CheckLine(NamedLine(error.Message()), lines, "the error");
  }
  return 0;
}
