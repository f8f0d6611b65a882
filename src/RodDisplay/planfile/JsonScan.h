#pragma once
// A light scan of a JSON text that Qt's reader has already accepted: the values in document
// order, each with its byte offset and the exact bytes it was written as. Qt keeps a number only
// as a double and a value without its place in the text; the plan needs both, the digits to read
// lengths exactly and the place for its messages.
//
// The scan is a loop over the bytes with a stack of open containers, never a recursion, and
// stops at `MaxDepth` open containers: a document of any nesting costs no stack of the caller.

#include <cstddef>
#include <cstdint>
#include <optional>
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

  // `text` must be a document that QJsonDocument::fromJson accepted.
  explicit JsonScan(std::string_view text);

  // The next token; End after the document, TooDeep (and nothing more) when a container would
  // open beyond MaxDepth.
  JsonToken Next();
  // Skips the rest of the value the last token began: nothing for a scalar, up to its end for
  // a container. Returns where the value nests deeper than MaxDepth, if it does (the scan is
  // then at its end).
  std::optional<size_t> SkipValue(const JsonToken& begun);

private:
  void SkipBlanks();
  size_t StringEnd(size_t from) const;

  std::string_view text_;
  size_t at_ = 0;
  // One entry an open container: true for an object.
  std::vector<bool> open_;
  bool expectKey_ = false;
};

// Whether a string token holds an escape, so that its bytes between the quotes are not its text.
bool HasEscape(const JsonToken& token);
// The text of a string token without escapes: the bytes between its quotes.
std::string_view PlainText(const JsonToken& token);

} // namespace RodDisplay
