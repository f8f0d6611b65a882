// Layout text to tree: the shape of the tree, the value syntax, and the exact message with its
// line for each kind of malformed text.

#include "support/ErrorMessage.h"
#include <RodDisplay/platform/layout/LayoutParser.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace RodDisplay;

// A namespace-scope const has internal linkage unless it is declared extern, so the definition of
// the sample needs an extern declaration too, or the link fails.
extern const std::string_view SampleFormLayout;

namespace {

// Runs the parser only for its failure and drops the tree. MessageOf turns the thrown error into
// its text and gives "no error" when nothing is thrown, which the depth and truncation tests use
// to show that a text parses.
std::string ParseError(std::string_view text) {
  return MessageOf([&] { ParseLayout(text); });
}

// The value of the single property of a one-object layout.
LayoutValue ValueOf(const std::string& value) {
  LayoutObject root = ParseLayout("object A: TA\n  P = " + value + "\nend\n");
  // An ASSERT macro returns without a value and would not compile in this function, so the count
  // is only an EXPECT; at(0) below then throws on an empty list instead of reading past it.
  EXPECT_EQ(root.Properties.size(), 1u);
  return root.Properties.at(0).Value;
}

// Every expected Line counts the line breaks in this literal from 1, so a line added or removed in
// the middle shifts all the numbers below it.
TEST(LayoutParser, BuildsTheTreeInStoredOrderWithLines) {
  LayoutObject root = ParseLayout("object Form1: TForm1\n"
                                  "  Left = -12\n"
                                  "  Font.Style = [fsBold, fsUnderline]\n"
                                  "  Color = $00D2FFFF\n"
                                  "  object Panel1: TPanel\n"
                                  "    Visible = False\n"
                                  "    object Label1: TLabel\n"
                                  "      Caption =\n"
                                  "        'two ' +\n"
                                  "        'lines'\n"
                                  "    end\n"
                                  "  end\n"
                                  "  object Memo1: TMemo\n"
                                  "    Lines.Strings = (\n"
                                  "      'a'\n"
                                  "      'b')\n"
                                  "  end\n"
                                  "end\n");
  EXPECT_EQ(root.Name, "Form1");
  EXPECT_EQ(root.ClassName, "TForm1");
  EXPECT_EQ(root.Line, 1);
  // The count is asserted because the lines below index the properties directly; a wrong count
  // ends the test here.
  ASSERT_EQ(root.Properties.size(), 3u);

  const LayoutProperty& left = root.Properties[0];
  EXPECT_EQ(left.Name, "Left");
  EXPECT_EQ(left.Line, 2);
  EXPECT_EQ(left.Value.Kind, LayoutValueKind::Integer);
  // The minus sign is folded into the number: there is no separate sign to apply.
  EXPECT_EQ(left.Value.Integer, -12);

  const LayoutProperty& style = root.Properties[1];
  // A dotted name stays one property name with its dot; the parser builds no nested object for
  // Font.
  EXPECT_EQ(style.Name, "Font.Style");
  EXPECT_EQ(style.Value.Kind, LayoutValueKind::Set);
  // Set members are bare identifiers and land in Names, while list entries land in Items as full
  // values with their own kind and line.
  EXPECT_EQ(style.Value.Names, (std::vector<std::string>{"fsBold", "fsUnderline"}));

  EXPECT_EQ(root.Properties[2].Value.Integer, 0x00D2FFFF);

  ASSERT_EQ(root.Children.size(), 2u);
  const LayoutObject& panel = root.Children[0];
  EXPECT_EQ(panel.Name, "Panel1");
  EXPECT_EQ(panel.ClassName, "TPanel");
  EXPECT_EQ(panel.Line, 5);
  ASSERT_EQ(panel.Properties.size(), 1u);
  // The parser has no boolean kind for False: it stays an identifier with its spelling, and giving
  // it a meaning is left to whoever reads the tree.
  EXPECT_EQ(panel.Properties[0].Value.Kind, LayoutValueKind::Identifier);
  EXPECT_EQ(panel.Properties[0].Value.Text, "False");

  ASSERT_EQ(panel.Children.size(), 1u);
  const LayoutProperty& caption = panel.Children[0].Properties.at(0);
  // The property's line is that of its name and the value's line that of its first token. They
  // differ here because the string starts on the line after the equals sign.
  EXPECT_EQ(caption.Line, 8);
  EXPECT_EQ(caption.Value.Line, 9);
  EXPECT_EQ(caption.Value.Kind, LayoutValueKind::String);
  // The plus sign joins the parts with nothing between them; the blank in "two lines" is the one
  // inside the first pair of quotes.
  EXPECT_EQ(caption.Value.Text, "two lines");

  const LayoutValue& lines = root.Children[1].Properties.at(0).Value;
  EXPECT_EQ(root.Children[1].Properties[0].Name, "Lines.Strings");
  ASSERT_EQ(lines.Kind, LayoutValueKind::List);
  ASSERT_EQ(lines.Items.size(), 2u);
  EXPECT_EQ(lines.Items[1].Text, "b");
  EXPECT_EQ(lines.Items[1].Line, 16);
}

// A string value is a run of quoted parts and # codes that join directly when they touch, or
// through a plus sign, which may also end a line. Inside quotes only a doubled quote is special:
// '' alone is the empty string, while '''' is a single quote character.
TEST(LayoutParser, ResolvesQuotesCharacterCodesAndConcatenation) {
  struct Case {
    std::string literal;
    std::string text;
  };
  // Codes are Unicode code points and come out as UTF-8: #169 is hex A9 and gives the two bytes C2
  // A9, #8364 gives three bytes and #128512 four. Bytes already in the quotes, such as a tab or
  // the UTF-8 for an accented letter, pass through unchanged.
  const std::vector<Case> cases = {
      {"''", ""},
      {"''''", "'"},
      {"'It''s'", "It's"},
      {"'It'#39's'", "It's"},
      {"#65#66'C'#68", "ABCD"},
      {"'one ' + 'two' + #33", "one two!"},
      {"'split' +\n    ' over lines'", "split over lines"},
      {"'  blanks kept  '", "  blanks kept  "},
      {"'(c)'#169", "(c)\xC2\xA9"},
      {"#8364", "\xE2\x82\xAC"},
      {"#128512", "\xF0\x9F\x98\x80"},
      {"'caf\xC3\xA9'", "caf\xC3\xA9"},
      {"'tab\there'", "tab\there"},
  };
  for (const Case& c : cases) {
    LayoutValue value = ValueOf(c.literal);
    // The literal is streamed into both checks since the loop goes on after a failure and the line
    // alone would not tell which case it was.
    EXPECT_EQ(value.Kind, LayoutValueKind::String) << c.literal;
    EXPECT_EQ(value.Text, c.text) << c.literal;
  }
}

// Items are separated by white space only, with no commas, and each keeps its blanks: '', ' ' and
// 'two  ' must stay distinct. Strings and numbers may share a list.
TEST(LayoutParser, KeepsListItemsExactly) {
  LayoutValue list = ValueOf("(\n  'no blank'\n  'one blank '\n  ''\n  ' '\n  'two  '\n  12)");
  ASSERT_EQ(list.Kind, LayoutValueKind::List);
  std::vector<std::string> texts;
  for (const LayoutValue& item : list.Items)
    texts.push_back(item.Text);
  // The two empty texts differ in origin: the third entry is a real empty string, the last is the
  // number 12, whose value sits in Integer and leaves Text empty. The Kind check below tells them
  // apart.
  EXPECT_EQ(texts, (std::vector<std::string>{"no blank", "one blank ", "", " ", "two  ", ""}));
  EXPECT_EQ(list.Items.back().Kind, LayoutValueKind::Integer);
  EXPECT_TRUE(ValueOf("()").Items.empty());
  EXPECT_TRUE(ValueOf("[]").Names.empty());
}

// The magnitude may reach 4294967295 with either sign, so Integer has to be wider than 32 bits:
// -4294967295 fits neither a signed nor an unsigned 32-bit type. The next value up, 4294967296, is
// among the syntax errors below.
TEST(LayoutParser, TakesTheWholeIntegerRange) {
  EXPECT_EQ(ValueOf("4294967295").Integer, 4294967295);
  EXPECT_EQ(ValueOf("-4294967295").Integer, -4294967295);
  EXPECT_EQ(ValueOf("$FFFFFFFF").Integer, 0xFFFFFFFF);
  EXPECT_EQ(ValueOf("$0").Integer, 0);
}

// Messages are compared whole, so a changed wording, quote mark or line number fails here. The
// found part describes the offending token: words and signs are quoted, numbers are shown with
// their value, and strings are only called a string.
TEST(LayoutParser, NamesTheLineOfEachSyntaxError) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"", "Layout line 1: expected 'object', found the end of the text"},
      {"\n\ninherited A: TA\nend", "Layout line 3: expected 'object', found 'inherited'"},
      {"object A TA\nend", "Layout line 1: expected ':' after A, found 'TA'"},
      {"object : TA\nend", "Layout line 1: expected a component name, found ':'"},
      {"object A: 'TA'\nend", "Layout line 1: expected a class name, found a string"},
      {"object A: TA\n  Left 12\nend",
       "Layout line 2: expected '=' after Left, found the number 12"},
      {"object A: TA\n  Font. = 1\nend",
       "Layout line 2: expected a property name after '.', found '='"},
      {"object A: TA\n  Left =\nend", "Layout line 3: expected a value, found 'end'"},
      {"object A: TA\n  Left = )\nend", "Layout line 2: expected a value, found ')'"},
      {"object A: TA\n  Left = - 'a'\nend",
       "Layout line 2: expected a number after '-', found a string"},
      {"object A: TA\n  Caption = 'a' +\n  12\nend",
       "Layout line 3: expected a string after '+', found the number 12"},
      {"object A: TA\n  Caption = 'open\nend", "Layout line 2: unterminated string"},
      {"object A: TA\r\n  Caption = 'open\r\nend", "Layout line 2: unterminated string"},
      {"object A: TA\n  Caption = 'a'#\nend", "Layout line 2: expected a character code after '#'"},
      {"object A: TA\n  Caption = #55296\nend", "Layout line 2: bad character code #55296"},
      {"object A: TA\n  Caption = #99999999999999999999\nend",
       "Layout line 2: bad character code #99999999999999999999"},
      {"object A: TA\n  Left = 4294967296\nend", "Layout line 2: number too large"},
      {"object A: TA\n  Color = $100000000\nend", "Layout line 2: number too large"},
      {"object A: TA\n  Color = $\nend", "Layout line 2: expected hexadecimal digits after '$'"},
      {"object A: TA\n  Left = 12px\nend", "Layout line 2: malformed number '12px'"},
      {"object A: TA\n  Left = 1.5\nend",
       "Layout line 2: expected a property, 'object' or 'end', found '.'"},
      {"object A: TA\n  Left = @\nend", "Layout line 2: unexpected character '@'"},
      {"object A: TA\n  Left = \x01\nend", "Layout line 2: unexpected character #1"},
      {"object A: TA\n  S = [fsBold fsItalic]\nend",
       "Layout line 2: expected ',' or ']', found 'fsItalic'"},
      {"object A: TA\n  S = [fsBold,]\nend",
       "Layout line 2: expected an identifier in the set, found ']'"},
      {"object A: TA\n  L = (\n    'a'\n    [x])\nend",
       "Layout line 4: expected a list item or ')', found '['"},
      {"object A: TA\n  L = ('a'\nend", "Layout line 3: expected a list item or ')', found 'end'"},
      {"object A: TA\n  Left = 1\n",
       "Layout line 3: expected a property, 'object' or 'end', found the end of the text"},
      {"object A: TA\n  object B: TB\n  end\n  Left = 1\nend",
       "Layout line 4: expected 'object' or 'end', found 'Left'"},
      {"object A: TA\nend\nobject B: TB\nend",
       "Layout line 3: expected the end of the text, found 'object'"},
  };
  // The loop uses EXPECT so that one run shows every message that changed.
  for (const Case& c : cases)
    EXPECT_EQ(ParseError(c.text), c.message) << c.text;
}

TEST(LayoutParser, LimitsTheDepthOfNesting) {
  // Writes each object on its own line before any end, so the object at depth n opens on line n
  // and the line in the error equals the depth reached.
  auto nested = [](int32_t depth) {
    std::string text;
    for (int32_t i = 0; i < depth; ++i)
      text += "object A: TA\n";
    for (int32_t i = 0; i < depth; ++i)
      text += "end\n";
    return text;
  };
  EXPECT_EQ(ParseError(nested(MaxLayoutDepth)), "no error");
  EXPECT_EQ(ParseError(nested(MaxLayoutDepth + 1)),
            "Layout line 33: objects nested more than 32 deep");
}

// What a fuzzer would find first: a cut anywhere in a real layout must end in a clean error.
TEST(LayoutParser, EveryTruncationOfALayoutFailsCleanly) {
  // The whole sample must parse first; if it were malformed itself, the cuts below could all fail
  // for that reason and prove nothing.
  EXPECT_EQ(ParseError(SampleFormLayout), "no error");
  std::string_view text = SampleFormLayout;
  // A cut inside the trailing blanks would leave a complete layout that parses without error, so
  // these are removed and the text ends with its closing end.
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.remove_suffix(1);
  // The full length is left out because it is the valid layout. Cuts run from the empty text to
  // the one that lacks only the last character; each is parsed from the start, so the time grows
  // with the square of the sample's size.
  for (size_t length = 0; length < text.size(); ++length) {
    std::string message = ParseError(text.substr(0, length));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Both "no error" and the text of an exception from elsewhere give npos and fail.
    EXPECT_EQ(message.rfind("Layout line ", 0), 0u) << length << ": " << message;
  }
}

} // namespace
