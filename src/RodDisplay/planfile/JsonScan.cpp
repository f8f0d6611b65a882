#include <RodDisplay/planfile/JsonScan.h>

namespace RodDisplay {

JsonScan::JsonScan(std::string_view text) : text_(text) {
  // Qt's reader passes over a byte-order mark, and so does the scan.
  if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
}

void JsonScan::SkipBlanks() {
  // Separators are part of the blanks: the document is valid, so where they stand is known.
  while (at_ < text_.size()) {
    const char c = text_[at_];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ':')
      ++at_;
    else
      break;
  }
}

size_t JsonScan::StringEnd(size_t from) const {
  // From the opening quote to just past the closing one; an escaped quote does not close.
  size_t at = from + 1;
  while (at < text_.size() && text_[at] != '"')
    at += text_[at] == '\\' ? 2 : 1;
  return at < text_.size() ? at + 1 : text_.size();
}

JsonToken JsonScan::Next() {
  SkipBlanks();
  if (at_ >= text_.size()) return {JsonKind::End, at_, {}};
  const size_t start = at_;
  const char c = text_[at_];
  auto token = [&](JsonKind kind, size_t end) {
    at_ = end;
    return JsonToken{kind, start, text_.substr(start, end - start)};
  };
  switch (c) {
  case '{':
  case '[':
    if (open_.size() >= MaxDepth) {
      at_ = text_.size();
      return {JsonKind::TooDeep, start, {}};
    }
    open_.push_back(c == '{');
    expectKey_ = c == '{';
    return token(c == '{' ? JsonKind::BeginObject : JsonKind::BeginArray, start + 1);
  case '}':
  case ']':
    open_.pop_back();
    expectKey_ = !open_.empty() && open_.back();
    return token(c == '}' ? JsonKind::EndObject : JsonKind::EndArray, start + 1);
  case '"': {
    const bool key = expectKey_;
    // In an object, a key is followed by its value, and a value by the next key.
    expectKey_ = !key && !open_.empty() && open_.back();
    return token(key ? JsonKind::Key : JsonKind::String, StringEnd(start));
  }
  default:
    break;
  }
  expectKey_ = !open_.empty() && open_.back();
  size_t end = start;
  while (end < text_.size()) {
    const char d = text_[end];
    if (d == ' ' || d == '\t' || d == '\n' || d == '\r' || d == ',' || d == ']' || d == '}') break;
    ++end;
  }
  if (c == 't') return token(JsonKind::True, end);
  if (c == 'f') return token(JsonKind::False, end);
  if (c == 'n') return token(JsonKind::Null, end);
  return token(JsonKind::Number, end);
}

std::optional<size_t> JsonScan::SkipValue(const JsonToken& begun) {
  if (begun.kind != JsonKind::BeginObject && begun.kind != JsonKind::BeginArray)
    return std::nullopt;
  const size_t depth = open_.size() - 1;
  while (open_.size() > depth) {
    const JsonToken token = Next();
    if (token.kind == JsonKind::TooDeep) return token.offset;
    if (token.kind == JsonKind::End) break;
  }
  return std::nullopt;
}

bool HasEscape(const JsonToken& token) {
  return token.text.find('\\') != std::string_view::npos;
}

std::string_view PlainText(const JsonToken& token) {
  return token.text.size() >= 2 ? token.text.substr(1, token.text.size() - 2) : std::string_view();
}

} // namespace RodDisplay
