#include <RodDisplay/planfile/CsvRows.h>

#include <RodDisplay/planfile/Utf8.h>

#include <array>
#include <cstdint>

namespace RodDisplay {

namespace {

// What a byte is to the splitter: most bytes are none of these, and one table look-up a byte
// passes them. Plain and Blank come first, and Quote and NonAscii last, so that one comparison
// tells the bytes of a plain cell and those that need more.
enum ByteClass : uint8_t { Plain, Blank, Comma, LineEnd, Quote, NonAscii };

constexpr std::array<ByteClass, 256> ByteClasses = [] {
  std::array<ByteClass, 256> classes{};
  classes[' '] = classes['\t'] = Blank;
  classes[','] = Comma;
  classes['\r'] = classes['\n'] = LineEnd;
  classes['"'] = Quote;
  for (size_t byte = 0x80; byte < 0x100; ++byte)
    classes[byte] = NonAscii;
  return classes;
}();

ByteClass ClassOf(char c) {
  return ByteClasses[static_cast<unsigned char>(c)];
}

constexpr const char* QuoteInside =
    "a quote inside a field: quote the whole field and double the quotes in it";

} // namespace

CsvRows::CsvRows(std::string_view text, size_t from) : text_(text), at_(from) {
  if (from == 0 && text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
}

bool CsvRows::Fail(size_t offset, std::string message) {
  problem_ = TextProblem{offset, std::move(message)};
  cells_.clear();
  at_ = text_.size();
  return false;
}

bool CsvRows::Next() {
  cells_.clear();
  unquoted_.clear();
  unquotedCells_.clear();
  if (problem_) return false;
  const size_t size = text_.size();
  size_t at = at_;
  // Blank lines before the row.
  while (at < size && (ClassOf(text_[at]) == Blank || ClassOf(text_[at]) == LineEnd))
    ++at;
  if (at == size) return false;
  for (;;) {
    while (at < size && ClassOf(text_[at]) == Blank)
      ++at;
    const size_t start = at;
    // The bulk of a file, plain ASCII cells, here; quotes and other bytes in Quoted and
    // Unquoted.
    while (at < size && ClassOf(text_[at]) <= Blank)
      ++at;
    if (at < size && ClassOf(text_[at]) >= Quote) {
      if (!(text_[start] == '"' ? Quoted(start) : Unquoted(start))) return false;
      at = at_;
    } else {
      size_t end = at;
      while (end > start && ClassOf(text_[end - 1]) == Blank)
        --end;
      cells_.push_back({text_.substr(start, end - start), start});
    }
    if (at == size) break;
    if (text_[at++] != ',') break;
  }
  at_ = at;
  // The unquoted cells' buffer is complete: their views can point into it.
  size_t from = 0;
  for (size_t cell : unquotedCells_) {
    const size_t length = cells_[cell].text.size();
    cells_[cell].text = std::string_view(unquoted_).substr(from, length);
    from += length;
  }
  return true;
}

// A cell of bytes beyond plain ASCII, or with a quote inside.
bool CsvRows::Unquoted(size_t start) {
  size_t at = start;
  const size_t size = text_.size();
  for (;;) {
    while (at < size && ClassOf(text_[at]) <= Blank)
      ++at;
    if (at == size) break;
    const ByteClass byteClass = ClassOf(text_[at]);
    if (byteClass == NonAscii) {
      const size_t length = Utf8SequenceAt(text_, at);
      if (length == 0) return Fail(at, "bytes that are not UTF-8");
      at += length;
      continue;
    }
    if (byteClass == Quote) return Fail(at, QuoteInside);
    break;
  }
  // Without the blanks after it.
  size_t end = at;
  while (end > start && ClassOf(text_[end - 1]) == Blank)
    --end;
  cells_.push_back({text_.substr(start, end - start), start});
  at_ = at;
  return true;
}

bool CsvRows::Quoted(size_t start) {
  const size_t size = text_.size();
  size_t at = start + 1;
  // Where the bytes not yet copied begin, once a doubled quote makes a copy needed.
  std::optional<size_t> copied;
  const size_t unquotedFrom = unquoted_.size();
  for (;;) {
    while (at < size && ClassOf(text_[at]) != Quote && ClassOf(text_[at]) != NonAscii)
      ++at;
    if (at == size) return Fail(start, "a quoted field is not closed");
    if (ClassOf(text_[at]) == NonAscii) {
      const size_t length = Utf8SequenceAt(text_, at);
      if (length == 0) return Fail(at, "bytes that are not UTF-8");
      at += length;
      continue;
    }
    if (at + 1 < size && text_[at + 1] == '"') {
      // A doubled quote: the bytes so far and one quote.
      const size_t from = copied.value_or(start + 1);
      unquoted_.append(text_, from, at + 1 - from);
      copied = at + 2;
      at += 2;
      continue;
    }
    break;
  }
  CsvCell cell{text_.substr(start + 1, at - start - 1), start};
  if (copied) {
    unquoted_.append(text_, *copied, at - *copied);
    // The size for now; the view is made once the row is read.
    cell.text = std::string_view(text_.data(), unquoted_.size() - unquotedFrom);
    unquotedCells_.push_back(cells_.size());
  }
  cells_.push_back(cell);
  // Past the closing quote, only blanks before the field's end.
  ++at;
  while (at < size && ClassOf(text_[at]) == Blank)
    ++at;
  if (at < size && ClassOf(text_[at]) != Comma && ClassOf(text_[at]) != LineEnd)
    return Fail(at, QuoteInside);
  at_ = at;
  return true;
}

std::string CsvCellAt(std::string_view text, size_t offset) {
  CsvRows rows(text, offset);
  if (!rows.Next()) return {};
  return std::string(rows.Cells().front().text);
}

} // namespace RodDisplay
