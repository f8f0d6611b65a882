#pragma once
// Splits layout text into tokens. Blanks, tabs and line breaks only separate tokens; a string
// token is a run of quoted pieces and #NN character codes with nothing between them, such as
// 'It'#39's' or 'say ''hi'''.

#include <cstdint>
#include <string>
#include <string_view>

namespace RodDisplay {

enum class TokenKind { Identifier, Integer, String, Symbol, End };

struct Token {
  TokenKind Kind = TokenKind::End;
  int32_t Line = 0;
  // Identifier: the name; String: the resolved text in UTF-8; Symbol: the one character.
  std::string Text;
  // Integer: the literal's value, unsigned (a minus sign is a token of its own).
  int64_t Integer = 0;
};

// "'Left'", "the number 12", "a string", "'='", "the end of the text": for messages.
std::string DescribeToken(const Token& token);

class LayoutLexer {
public:
  // The text must outlive the lexer.
  explicit LayoutLexer(std::string_view text) : text_(text) {}

  // The next token; after the last one, End tokens. Raises Exception on a malformed token.
  Token Next();

private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void SkipBlanks();
  Token ReadIdentifier();
  Token ReadDecimal();
  Token ReadHexadecimal();
  Token ReadString();
  void ReadQuoted(std::string& text);
  void ReadCharacterCode(std::string& text);
  // A number must not run into letters: "12px" is an error, not 12 and px.
  void CheckNumberEnd(size_t start) const;

  std::string_view text_;
  size_t pos_ = 0;
  int32_t line_ = 1;
};

} // namespace RodDisplay
