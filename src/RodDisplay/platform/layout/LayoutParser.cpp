/*
 * Parses by recursive descent with one token of lookahead: token_ holds the first token not yet
 * consumed, and each Parse method starts with it on its own first token and leaves it just past
 * its last. The tree is built from names and values as written; whether a class or property exists
 * is not checked here. The first error, from the lexer or the parser, ends the parse with an
 * exception.
 */
#include <RodDisplay/platform/layout/LayoutParser.h>

#include <RodDisplay/platform/layout/LayoutError.h>
#include <RodDisplay/platform/layout/LayoutLexer.h>

#include <string>
#include <utility>

namespace RodDisplay {

namespace {

class Parser {
public:
  explicit Parser(std::string_view text) : lexer_(text), token_(lexer_.Next()) {}

  LayoutObject ParseRoot() {
    LayoutObject root = ParseObject(1);
    if (token_.Kind != TokenKind::End) Fail("expected the end of the text");
    return root;
  }

private:
  bool IsKeyword(std::string_view keyword) const {
    return token_.Kind == TokenKind::Identifier && token_.Text == keyword;
  }
  bool IsSymbol(char symbol) const {
    return token_.Kind == TokenKind::Symbol && token_.Text[0] == symbol;
  }

  // The next token is read before the current one is given up, so a malformed token raises while
  // the one before it is being taken.
  Token Take() { return std::exchange(token_, lexer_.Next()); }

  // Names the line of the token found, which can lie below the place where something is missing.
  [[noreturn]] void Fail(const std::string& expected) const {
    ThrowLayoutError(token_.Line, expected + ", found " + DescribeToken(token_));
  }

  void Expect(char symbol, const std::string& expected) {
    if (!IsSymbol(symbol)) Fail(expected);
    Take();
  }

  std::string ExpectIdentifier(const std::string& expected) {
    if (token_.Kind != TokenKind::Identifier) Fail(expected);
    return Take().Text;
  }

  LayoutObject ParseObject(int32_t depth) {
    if (!IsKeyword("object")) Fail("expected 'object'");
    // Bounds the recursion, so deeply nested text raises an error instead of exhausting the stack.
    // The root counts as depth 1.
    if (depth > MaxLayoutDepth)
      ThrowLayoutError(token_.Line,
                       "objects nested more than " + std::to_string(MaxLayoutDepth) + " deep");
    LayoutObject object;
    object.Line = Take().Line;
    object.Name = ExpectIdentifier("expected a component name");
    Expect(':', "expected ':' after " + object.Name);
    object.ClassName = ExpectIdentifier("expected a class name");
    // Properties come before child objects: one written after a nested object ends the loop below
    // and fails with "expected 'object' or 'end'".
    while (token_.Kind == TokenKind::Identifier && !IsKeyword("object") && !IsKeyword("end"))
      object.Properties.push_back(ParseProperty());
    while (IsKeyword("object"))
      object.Children.push_back(ParseObject(depth + 1));
    if (!IsKeyword("end"))
      Fail(object.Children.empty() ? "expected a property, 'object' or 'end'"
                                   : "expected 'object' or 'end'");
    Take();
    return object;
  }

  // The caller has checked that the current token is an identifier. The parts of a dotted name are
  // joined into one, so Font . Color with blanks gives "Font.Color" as well.
  LayoutProperty ParseProperty() {
    LayoutProperty property;
    property.Line = token_.Line;
    property.Name = Take().Text;
    while (IsSymbol('.')) {
      Take();
      property.Name += '.';
      property.Name += ExpectIdentifier("expected a property name after '.'");
    }
    Expect('=', "expected '=' after " + property.Name);
    property.Value = ParseValue();
    return property;
  }

  LayoutValue ParseValue() {
    if (IsSymbol('[')) return ParseSet();
    if (IsSymbol('(')) return ParseList();
    return ParseScalar("expected a value");
  }

  // The number branches do not set Kind and so rely on the default kind of LayoutValue.
  LayoutValue ParseScalar(const std::string& expected) {
    LayoutValue value;
    value.Line = token_.Line;
    if (IsSymbol('-')) {
      Take();
      if (token_.Kind != TokenKind::Integer) Fail("expected a number after '-'");
      value.Integer = -Take().Integer;
    } else if (token_.Kind == TokenKind::Integer) {
      // The keywords are refused as values, so a missing value before 'end' is reported there
      // instead of swallowing the 'end'.
      value.Integer = Take().Integer;
    } else if (token_.Kind == TokenKind::Identifier && !IsKeyword("object") && !IsKeyword("end")) {
      value.Kind = LayoutValueKind::Identifier;
      value.Text = Take().Text;
    } else if (token_.Kind == TokenKind::String) {
      value.Kind = LayoutValueKind::String;
      value.Text = Take().Text;
      // Lets a long string be split over several lines; the pieces are joined with nothing between
      // them.
      while (IsSymbol('+')) {
        Take();
        if (token_.Kind != TokenKind::String) Fail("expected a string after '+'");
        value.Text += Take().Text;
      }
    } else {
      Fail(expected);
    }
    return value;
  }

  LayoutValue ParseSet() {
    LayoutValue value;
    value.Kind = LayoutValueKind::Set;
    value.Line = Take().Line;
    if (IsSymbol(']')) {
      Take();
      return value;
    }
    // Every comma must be followed by a name, so [fsBold,] is an error; only [] may be empty.
    // Repeated names are kept.
    for (;;) {
      value.Names.push_back(ExpectIdentifier("expected an identifier in the set"));
      if (!IsSymbol(',')) break;
      Take();
    }
    Expect(']', "expected ',' or ']'");
    return value;
  }

  LayoutValue ParseList() {
    LayoutValue value;
    value.Kind = LayoutValueKind::List;
    value.Line = Take().Line;
    // Items follow each other without commas: 'a' 'b' is two items, 'a' + 'b' is one. At the end
    // of the text ParseScalar fails, so an unclosed list cannot loop forever.
    while (!IsSymbol(')'))
      value.Items.push_back(ParseScalar("expected a list item or ')'"));
    Take();
    return value;
  }

  // Must be declared before token_, because members are initialised in this order and token_
  // starts with the lexer's first token.
  LayoutLexer lexer_;
  Token token_;
};

} // namespace

LayoutObject ParseLayout(std::string_view text) {
  return Parser(text).ParseRoot();
}

} // namespace RodDisplay
