#pragma once
// Parses stored layout text:
//
//   object Form1: TForm1
//     Caption = 'Test form'
//     Font.Style = [fsBold, fsUnderline]
//     object Memo1: TMemo
//       Lines.Strings = (
//         'first line'
//         'It''s the second')
//     end
//   end
//
// An object names its component and class, lists its properties, then its child objects.
// Property names may be dotted. Values are integers (an optional minus sign; decimal or $hex),
// identifiers, strings (quoted pieces with '' for a quote, #NN character codes, pieces joined
// with +), sets of identifiers in [ ] and lists of the other values in ( ). Keywords, names and
// identifiers are case-sensitive; line breaks matter only inside quotes, where they may not
// occur.

#include <RodDisplay/platform/layout/LayoutTree.h>

#include <string_view>

namespace RodDisplay {

// The deepest nesting of objects that a layout may have; the root is at depth 1.
constexpr int32_t MaxLayoutDepth = 32;

// The root object of the text. A pure function of the text, safe on any input: a malformed text
// raises Exception with a message that begins "Layout line N: ".
LayoutObject ParseLayout(std::string_view text);

} // namespace RodDisplay
