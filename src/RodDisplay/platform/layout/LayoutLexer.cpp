/*
 * Produces tokens on demand: Next skips blanks, looks at one character and passes control to the
 * reader for that kind of token, which moves pos_ past what it consumed. Peek gives '\0' at the
 * end of the text, which is neither letter, digit nor quote, so the readers' loops stop there
 * without a check of their own. Only SkipBlanks counts lines, which is enough because no token can
 * contain a line break.
 */
#include <RodDisplay/platform/layout/LayoutLexer.h>

#include <RodDisplay/platform/layout/LayoutError.h>

#include <cstdint>
#include <string_view>

namespace RodDisplay {

namespace {

constexpr int64_t MaxLiteral = 0xFFFFFFFF;
constexpr int64_t MaxCodePoint = 0x10FFFF;
constexpr std::string_view Symbols = "=:.+-[](),";

// The ranges are spelled out so that the result does not depend on the locale; bytes outside ASCII
// are not letters and may only appear inside quoted strings.
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Expects a hexadecimal digit. Setting bit 0x20 makes a letter lower case: 'B' (0x42) becomes 'b'
// (0x62), which gives 1 + 10 = 11.
int HexDigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// Expects a code that ReadCharacterCode has already checked. For example 233 (0xE9) takes two
// bytes: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& text, uint32_t code) {
  auto byte = [&](uint32_t value) { text.push_back(static_cast<char>(value)); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

// A printable character as itself, any other byte as its code.
std::string DescribeCharacter(char c) {
  // A plain char may be signed, so without the cast a byte such as 0xE9 could be described as a
  // negative number instead of #233.
  auto code = static_cast<unsigned char>(c);
  if (code > ' ' && code < 0x7F) return std::string{'\'', c, '\''};
  return std::string("#").append(std::to_string(code));
}

} // namespace

std::string DescribeToken(const Token& token) {
  switch (token.Kind) {
  case TokenKind::Identifier:
  case TokenKind::Symbol:
    return "'" + token.Text + "'";
  case TokenKind::Integer:
    return "the number " + std::to_string(token.Integer);
  case TokenKind::String:
    return "a string";
  case TokenKind::End:
    return "the end of the text";
  }
  return "a token";
}

Token LayoutLexer::Next() {
  SkipBlanks();
  // The position stays put, so further calls keep returning End.
  if (AtEnd()) return {TokenKind::End, line_, {}, 0};
  char c = Peek();
  if (IsLetter(c)) return ReadIdentifier();
  if (IsDigit(c)) return ReadDecimal();
  if (c == '$') return ReadHexadecimal();
  if (c == '\'' || c == '#') return ReadString();
  if (Symbols.find(c) == std::string_view::npos)
    ThrowLayoutError(line_, "unexpected character " + DescribeCharacter(c));
  ++pos_;
  return {TokenKind::Symbol, line_, std::string(1, c), 0};
}

void LayoutLexer::SkipBlanks() {
  for (; !AtEnd(); ++pos_) {
    char c = Peek();
    if (c == '\n') {
      ++line_;
    } else if (c != ' ' && c != '\t' && c != '\r') {
      return;
    }
  }
}

// A dot is not part of an identifier, so Font.Color comes out as three tokens.
Token LayoutLexer::ReadIdentifier() {
  size_t start = pos_;
  while (IsLetter(Peek()) || IsDigit(Peek()))
    ++pos_;
  return {TokenKind::Identifier, line_, std::string(text_.substr(start, pos_ - start)), 0};
}

Token LayoutLexer::ReadDecimal() {
  size_t start = pos_;
  int64_t value = 0;
  for (; IsDigit(Peek()); ++pos_) {
    value = value * 10 + (Peek() - '0');
    // Checked after each digit, so the value cannot grow far enough to overflow 64 bits.
    if (value > MaxLiteral) ThrowLayoutError(line_, "number too large");
  }
  CheckNumberEnd(start);
  return {TokenKind::Integer, line_, {}, value};
}

Token LayoutLexer::ReadHexadecimal() {
  // The start includes the '$', so that a malformed number is quoted in full.
  size_t start = pos_++;
  if (!IsHexDigit(Peek())) ThrowLayoutError(line_, "expected hexadecimal digits after '$'");
  int64_t value = 0;
  for (; IsHexDigit(Peek()); ++pos_) {
    value = value * 16 + HexDigitValue(Peek());
    if (value > MaxLiteral) ThrowLayoutError(line_, "number too large");
  }
  CheckNumberEnd(start);
  return {TokenKind::Integer, line_, {}, value};
}

void LayoutLexer::CheckNumberEnd(size_t start) const {
  if (!IsLetter(Peek()) && !IsDigit(Peek())) return;
  // Runs on to the end of the word for the message only: "12px" is reported whole, though reading
  // stopped at the 'p'.
  size_t end = pos_;
  while (end < text_.size() && (IsLetter(text_[end]) || IsDigit(text_[end])))
    ++end;
  ThrowLayoutError(line_,
                   "malformed number '" + std::string(text_.substr(start, end - start)) + "'");
}

// Pieces join only while they touch; a blank ends the token, and joining across blanks is left to
// the parser's '+'.
Token LayoutLexer::ReadString() {
  Token token{TokenKind::String, line_, {}, 0};
  while (Peek() == '\'' || Peek() == '#') {
    if (Peek() == '\'') {
      ReadQuoted(token.Text);
    } else {
      ReadCharacterCode(token.Text);
    }
  }
  return token;
}

void LayoutLexer::ReadQuoted(std::string& text) {
  ++pos_;
  for (;;) {
    if (AtEnd() || Peek() == '\n' || Peek() == '\r') ThrowLayoutError(line_, "unterminated string");
    char c = text_[pos_++];
    if (c != '\'') {
      text.push_back(c);
    } else if (Peek() == '\'') {
      // A doubled quote stands for one quote and the string goes on, so 'a''b' gives a'b; a single
      // quote ends it.
      text.push_back('\'');
      ++pos_;
    } else {
      return;
    }
  }
}

void LayoutLexer::ReadCharacterCode(std::string& text) {
  size_t start = pos_++;
  if (!IsDigit(Peek())) ThrowLayoutError(line_, "expected a character code after '#'");
  int64_t code = 0;
  for (; IsDigit(Peek()); ++pos_) {
    // Keeps the value bounded; anything past the last code point is rejected below.
    if (code <= MaxCodePoint) code = code * 10 + (Peek() - '0');
  }
  // Codes 0xD800 to 0xDFFF are surrogate halves, which have no valid UTF-8 form.
  if (code > MaxCodePoint || (code >= 0xD800 && code <= 0xDFFF))
    ThrowLayoutError(line_, "bad character code " + std::string(text_.substr(start, pos_ - start)));
  AppendUtf8(text, static_cast<uint32_t>(code));
}

} // namespace RodDisplay
