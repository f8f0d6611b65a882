/*
 * Turns a JSON text into tokens on demand, checking the grammar in the same pass. Next() is a
 * state machine: expect_ says what may stand at at_, and the top of open_ tells whether the
 * innermost container is an object or an array. Value() takes the first byte of a value, and
 * AfterValue() then sets what must follow it. Strings are checked but returned as written; the
 * free functions at the end take off the quotes and decode the escapes when a caller wants the
 * text. Token texts are views into the scanned text, which must outlive them.
 */
#include <RodDisplay/planfile/JsonScan.h>

#include <RodDisplay/planfile/Utf8.h>

namespace RodDisplay {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The four hex digits after "\u" at `at` (the backslash); -1 where they are not.
int32_t Escaped16(std::string_view text, size_t at) {
  // The subtraction cannot wrap, because the callers pass an `at` inside the text. Six bytes are
  // the backslash, the "u" and the four digits.
  if (text.size() - at < 6) return -1;
  int32_t value = 0;
  for (size_t k = 2; k < 6; ++k) {
    const int digit = HexDigit(text[at + k]);
    if (digit < 0) return -1;
    // Each digit enters as the low four bits: "20AC" grows as 0x2, 0x20, 0x20A, 0x20AC.
    value = value << 4 | digit;
  }
  return value;
}

bool IsHighSurrogate(int32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(int32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The first byte carries the length mark and the top bits, each later byte six more bits behind
// 0x80: 0x20AC takes three bytes, E2 82 AC. Surrogate pairs must be joined before the call.
void AppendUtf8(std::string& to, uint32_t code) {
  if (code < 0x80) {
    to += static_cast<char>(code);
  } else if (code < 0x800) {
    to += static_cast<char>(0xC0 | code >> 6);
    to += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    to += static_cast<char>(0xE0 | code >> 12);
    to += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    to += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    to += static_cast<char>(0xF0 | code >> 18);
    to += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    to += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    to += static_cast<char>(0x80 | (code & 0x3F));
  }
}

} // namespace

JsonScan::JsonScan(std::string_view text) : text_(text) {
  // Offsets still count from the first byte of the text, so they include the three bytes of the
  // mark.
  if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
}

// Makes the failure permanent: Next() takes a non-empty problem_ as the sign to repeat failed_.
// The problem is kept as a view, so it must outlive the scan, as the string literals passed here
// do.
JsonToken JsonScan::Fail(size_t offset, std::string_view problem) {
  problem_ = problem;
  failed_ = {JsonKind::Invalid, offset, {}};
  at_ = text_.size();
  return failed_;
}

JsonToken JsonScan::Next() {
  if (!problem_.empty()) return failed_;
  for (;;) {
    while (at_ < text_.size() && IsBlank(text_[at_]))
      ++at_;
    if (at_ == text_.size()) {
      if (expect_ == Expect::Done) return {JsonKind::End, at_, {}};
      // A finished top-level value would have set Done, so nothing open here means that no value
      // has begun.
      if (open_.empty()) return Fail(at_, "the document is empty");
      return Fail(at_, open_.back() ? "the document ends inside an object"
                                    : "the document ends inside an array");
    }
    const size_t start = at_;
    const char c = text_[at_];
    switch (expect_) {
    case Expect::Done:
      return Fail(start, "text after the end of the document");
    case Expect::Colon:
      if (c != ':') return Fail(start, "expected \":\" after the field name");
      ++at_;
      expect_ = Expect::Value;
      // Colons and commas give no token; the loop goes on to the token after them.
      continue;
    case Expect::CommaOrClose:
      if (c == ',') {
        ++at_;
        // Key and Value, unlike FirstKey and FirstValue, do not accept a closing bracket. This is
        // what refuses the trailing comma in "[1,]" while "[]" passes.
        expect_ = open_.back() ? Expect::Key : Expect::Value;
        continue;
      }
      if (c == (open_.back() ? '}' : ']')) return Close(start, c);
      return Fail(start, open_.back() ? "expected \",\" or \"}\" after the field"
                                      : "expected \",\" or \"]\" after the value");
    case Expect::FirstKey:
      if (c == '}') return Close(start, c);
      [[fallthrough]];
    case Expect::Key:
      if (c != '"') return Fail(start, "expected a field name in double quotes");
      // Set here because String() leaves expect_ alone, which lets it serve both keys and values.
      expect_ = Expect::Colon;
      return String(start, JsonKind::Key);
    case Expect::FirstValue:
      if (c == ']') return Close(start, c);
      [[fallthrough]];
    case Expect::Value:
      return Value(start);
    }
  }
}

JsonToken JsonScan::Close(size_t start, char c) {
  // The entry must go before AfterValue() looks at the stack. In "[[]]" the first close leaves one
  // entry and expects a comma or a close; the second leaves none and gives Done.
  open_.pop_back();
  ++at_;
  AfterValue();
  return {c == '}' ? JsonKind::EndObject : JsonKind::EndArray, start, text_.substr(start, 1)};
}

JsonToken JsonScan::Value(size_t start) {
  const char c = text_[start];
  switch (c) {
  case '{':
  case '[':
    // With 256 containers open, the next opening bracket is refused. The failure is recorded by
    // hand because Fail() would give the kind Invalid instead of TooDeep.
    if (open_.size() >= MaxDepth) {
      problem_ = "the document nests deeper than 256 levels";
      failed_ = {JsonKind::TooDeep, start, {}};
      at_ = text_.size();
      return failed_;
    }
    open_.push_back(c == '{');
    ++at_;
    expect_ = c == '{' ? Expect::FirstKey : Expect::FirstValue;
    return {c == '{' ? JsonKind::BeginObject : JsonKind::BeginArray, start, text_.substr(start, 1)};
  case '"':
    AfterValue();
    return String(start, JsonKind::String);
  case 't':
    return Literal(start, "true", JsonKind::True);
  case 'f':
    return Literal(start, "false", JsonKind::False);
  case 'n':
    return Literal(start, "null", JsonKind::Null);
  default:
    if (c == '-' || IsDigit(c)) return Number(start);
    return Fail(start, "expected a value");
  }
}

JsonToken JsonScan::Literal(size_t start, std::string_view word, JsonKind kind) {
  // Only the word's own length is compared, so "trueish" gives True first; the following call of
  // Next() then fails at the "i", where a separator or the end must stand.
  if (text_.substr(start, word.size()) != word) return Fail(start, "expected a value");
  at_ = start + word.size();
  AfterValue();
  return {kind, start, text_.substr(start, word.size())};
}

JsonToken JsonScan::Number(size_t start) {
  size_t at = start;
  const size_t size = text_.size();
  auto digits = [&]() {
    const size_t from = at;
    while (at < size && IsDigit(text_[at]))
      ++at;
    return at > from;
  };
  if (text_[at] == '-') ++at;
  // A leading zero is the whole integer part, so "-0.5" goes straight on to its point. A lone "-"
  // reaches digits(), finds none and fails.
  if (at < size && text_[at] == '0')
    ++at;
  else if (!digits())
    return Fail(start, "invalid number");
  if (at < size && text_[at] == '.') {
    ++at;
    if (!digits()) return Fail(start, "invalid number");
  }
  if (at < size && (text_[at] == 'e' || text_[at] == 'E')) {
    ++at;
    if (at < size && (text_[at] == '+' || text_[at] == '-')) ++at;
    if (!digits()) return Fail(start, "invalid number");
  }
  // "01", "1.2.3" or "12abc" are one bad number, not a number and then something else.
  if (at < size) {
    const char next = text_[at];
    if (IsDigit(next) || next == '.' || next == '+' || next == '-' ||
        (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))
      return Fail(start, "invalid number");
  }
  at_ = at;
  AfterValue();
  return {JsonKind::Number, start, text_.substr(start, at - start)};
}

// Checks the string from its opening quote at `start` and decodes nothing. Most problems are
// placed at the byte or escape that causes them, not at the opening quote.
JsonToken JsonScan::String(size_t start, JsonKind kind) {
  size_t at = start + 1;
  const size_t size = text_.size();
  for (;;) {
    // Plain printable ASCII, the bulk of every plan, in a tight loop.
    while (at < size) {
      const auto byte = static_cast<unsigned char>(text_[at]);
      if (byte < 0x20 || byte >= 0x80 || byte == '"' || byte == '\\') break;
      ++at;
    }
    if (at == size) return Fail(size, "the document ends inside a string");
    const auto byte = static_cast<unsigned char>(text_[at]);
    if (byte == '"') break;
    if (byte < 0x20)
      return Fail(at, "a control character in a string; write it as an escape such as \\n");
    if (byte >= 0x80) {
      const size_t length = Utf8SequenceAt(text_, at);
      if (length == 0) return Fail(at, "bytes that are not UTF-8");
      at += length;
      continue;
    }
    // A backslash.
    if (at + 1 == size) return Fail(size, "the document ends inside a string");
    const char escape = text_[at + 1];
    if (escape == '"' || escape == '\\' || escape == '/' || escape == 'b' || escape == 'f' ||
        escape == 'n' || escape == 'r' || escape == 't') {
      at += 2;
      continue;
    }
    if (escape != 'u')
      return Fail(at, "an unknown escape; JSON has \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u");
    const int32_t unit = Escaped16(text_, at);
    if (unit < 0) return Fail(at, "\\u takes four hex digits");
    if (IsLowSurrogate(unit))
      return Fail(at, "a low surrogate escape without a high one before it");
    if (IsHighSurrogate(unit)) {
      // Escaped16() has already found six bytes at `at`, so at + 6 is at most the text's size and
      // substr() cannot throw. Bad digits in the second escape give -1, which is no low surrogate
      // and fails here too.
      if (text_.substr(at + 6, 2) != "\\u" || !IsLowSurrogate(Escaped16(text_, at + 6)))
        return Fail(at, "a high surrogate escape without a low one after it");
      at += 12;
      continue;
    }
    at += 6;
  }
  at_ = at + 1;
  return {kind, start, text_.substr(start, at_ - start)};
}

std::optional<size_t> JsonScan::SkipValue(const JsonToken& begun) {
  if (begun.kind != JsonKind::BeginObject && begun.kind != JsonKind::BeginArray)
    return std::nullopt;
  // The begun container already has its entry in open_, so the value ends when the stack is one
  // shorter than now. For the outer array of "[[1],2]" the depth is 0, and closing the inner array
  // only brings the size back to 1. Call this before another Next(), or the count starts from the
  // wrong container.
  const size_t depth = open_.size() - 1;
  while (open_.size() > depth) {
    const JsonToken token = Next();
    // A failure leaves open_ as it is, so without this return the loop would never end. End needs
    // no test, because running out of text inside a container is Invalid.
    if (token.kind == JsonKind::TooDeep || token.kind == JsonKind::Invalid) return token.offset;
  }
  return std::nullopt;
}

bool HasEscape(const JsonToken& token) {
  return token.text.find('\\') != std::string_view::npos;
}

std::string_view PlainText(const JsonToken& token) {
  // The size test keeps the length from wrapping below zero for a token without text, such as a
  // failed one.
  return token.text.size() >= 2 ? token.text.substr(1, token.text.size() - 2) : std::string_view();
}

std::string DecodedText(const JsonToken& token) {
  const std::string_view text = PlainText(token);
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    if (text[at] != '\\') {
      decoded += text[at++];
      continue;
    }
    const char escape = text[at + 1];
    switch (escape) {
    case 'b':
      decoded += '\b';
      break;
    case 'f':
      decoded += '\f';
      break;
    case 'n':
      decoded += '\n';
      break;
    case 'r':
      decoded += '\r';
      break;
    case 't':
      decoded += '\t';
      break;
    case 'u': {
      uint32_t code = static_cast<uint32_t>(Escaped16(text, at));
      if (IsHighSurrogate(int32_t(code))) {
        const auto low = static_cast<uint32_t>(Escaped16(text, at + 6));
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The
        // extra step of 6 passes the first escape, the common one below the second.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        at += 6;
      }
      AppendUtf8(decoded, code);
      at += 6;
      continue;
    }
    default:
      // A quote, a backslash or a slash stands for itself.
      decoded += escape;
      break;
    }
    at += 2;
  }
  return decoded;
}

JsonToken StringTokenAt(std::string_view text, size_t offset) {
  size_t at = offset + 1;
  // An escape is stepped over as two bytes, so that an escaped quote does not end the string. The
  // step may pass the end of the text, which is why the end is bounded below.
  while (at < text.size() && text[at] != '"')
    at += text[at] == '\\' ? 2 : 1;
  const size_t end = at < text.size() ? at + 1 : text.size();
  return {JsonKind::String, offset, text.substr(offset, end - offset)};
}

std::string TokenText(const JsonToken& token) {
  return HasEscape(token) ? DecodedText(token) : std::string(PlainText(token));
}

// The view points into the token's bytes or into `decoded`, so a caller that reuses the buffer
// must be done with the earlier view.
std::string_view TokenText(const JsonToken& token, std::string& decoded) {
  if (!HasEscape(token)) return PlainText(token);
  decoded = DecodedText(token);
  return decoded;
}

const char* KindName(JsonKind kind) {
  switch (kind) {
  case JsonKind::BeginObject:
    return "an object";
  case JsonKind::BeginArray:
    return "an array";
  case JsonKind::String:
    return "a string";
  case JsonKind::Number:
    return "a number";
  case JsonKind::True:
  case JsonKind::False:
    return "true or false";
  case JsonKind::Null:
    return "null";
  default:
    return "nothing";
  }
}

} // namespace RodDisplay
