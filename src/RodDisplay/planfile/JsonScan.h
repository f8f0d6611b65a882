#pragma once
// A streaming, validating scan of a JSON text: the values in document order, each with its byte
// offset and the exact bytes it was written as, with no document built. The plan needs both the
// digits of a number as written (to read lengths exactly) and each value's place (for its
// messages), and a plan of a million patterns must cost no more than the plan itself.
//
// The scan checks the whole grammar as it goes (RFC 8259: structure, strings with their escapes
// and surrogate pairs, UTF-8, numbers, literals) and stops at the first byte that breaks it with
// a message for that byte. It is a loop over the bytes with a stack of open containers, never a
// recursion, and stops at `MaxDepth` open containers: a document of any nesting costs no stack of
// the caller.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace RodDisplay {

enum class JsonKind : uint8_t {
  BeginObject,
  EndObject,
  BeginArray,
  EndArray,
  Key,
  String,
  Number,
  True,
  False,
  Null,
  End,
  TooDeep,
  // The text breaks the grammar at the token's offset; Problem() says how.
  Invalid,
};

struct JsonToken {
  JsonKind kind = JsonKind::End;
  size_t offset = 0;
  // The token's bytes: a key or string with its quotes and escapes as written.
  std::string_view text;
};

class JsonScan {
public:
  static constexpr size_t MaxDepth = 256;

  // Any bytes; a UTF-8 byte-order mark at the start is passed over.
  explicit JsonScan(std::string_view text);

  // The next token; End after the whole document. TooDeep when a container would open beyond
  // MaxDepth and Invalid where the text breaks the grammar: either is then returned for every
  // later call, and Problem() says why.
  JsonToken Next();
  // Skips the rest of the value the last token began: nothing for a scalar, up to its end for
  // a container. Returns where the scan stopped inside it (too deep, or the grammar broken), if
  // it did; Problem() then says why.
  std::optional<size_t> SkipValue(const JsonToken& begun);
  // Why the scan stopped; empty while it has not.
  std::string_view Problem() const { return problem_; }

private:
  enum class Expect : uint8_t { Value, FirstValue, FirstKey, Key, Colon, CommaOrClose, Done };

  JsonToken Fail(size_t offset, std::string_view problem);
  JsonToken Value(size_t start);
  JsonToken Close(size_t start, char c);
  JsonToken String(size_t start, JsonKind kind);
  JsonToken Number(size_t start);
  JsonToken Literal(size_t start, std::string_view word, JsonKind kind);
  // After a value: the next separator, or nothing past the document's end.
  void AfterValue() { expect_ = open_.empty() ? Expect::Done : Expect::CommaOrClose; }

  std::string_view text_;
  size_t at_ = 0;
  // One entry an open container: true for an object.
  std::vector<bool> open_;
  Expect expect_ = Expect::Value;
  std::string_view problem_;
  JsonToken failed_;
};

// Whether a string token holds an escape, so that its bytes between the quotes are not its text.
bool HasEscape(const JsonToken& token);
// The text of a string token without escapes: the bytes between its quotes.
std::string_view PlainText(const JsonToken& token);
// The text of a string token the scan accepted, its escapes decoded into UTF-8.
std::string DecodedText(const JsonToken& token);
// The string token that begins at `offset` of a text the scan has accepted up to there.
JsonToken StringTokenAt(std::string_view text, size_t offset);
// A key's or string's text: its bytes between the quotes, or its escapes decoded.
std::string TokenText(const JsonToken& token);
// The same without a copy where the token holds no escape; a decoded text is kept in `decoded`.
std::string_view TokenText(const JsonToken& token, std::string& decoded);

// A kind of value as the readers' messages name it: "an object", "a number", ...
const char* KindName(JsonKind kind);

} // namespace RodDisplay
