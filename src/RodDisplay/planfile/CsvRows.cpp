#include <RodDisplay/planfile/CsvRows.h>

#include <RodDisplay/planfile/Utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

// The bytes of a word equal to one byte, eight at a time: the high bit of each. Exact for every
// byte (no borrow runs from one byte into the next).
constexpr uint64_t EachByte = 0x0101010101010101;
constexpr uint64_t HighBits = 0x8080808080808080;

constexpr uint64_t BytesEqual(uint64_t word, unsigned char byte) {
  const uint64_t x = word ^ (EachByte * byte);
  return ~(((x & ~HighBits) + ~HighBits) | x) & HighBits;
}

// Eight bytes from `at` in text order from the lowest byte up; past the end, zeros, which stop
// nothing.
uint64_t WordAt(std::string_view text, size_t at) {
  uint64_t word = 0;
  std::memcpy(&word, text.data() + at, std::min<size_t>(8, text.size() - at));
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Appends the offsets of the commas marked in a word (the high bit of each of its bytes that is
// one) at `into`, which has room for eight; returns their number. Four offsets are written
// whatever the word holds, so that the common word of up to four commas takes no branch that
// depends on them.
size_t AppendCommas(size_t word, uint64_t commas, size_t* into) {
  size_t count = 0;
  for (int k = 0; k < 4; ++k) {
    into[count] = word + size_t(std::countr_zero(commas)) / 8;
    count += commas != 0;
    commas &= commas - 1;
  }
  for (; commas != 0; commas &= commas - 1)
    into[count++] = word + size_t(std::countr_zero(commas)) / 8;
  return count;
}

// The cell of the bytes [start, end) without the blanks around them.
CsvCell PlainCell(std::string_view text, size_t start, size_t end) {
  while (start < end && ClassOf(text[start]) == Blank)
    ++start;
  while (end > start && ClassOf(text[end - 1]) == Blank)
    --end;
  return {text.substr(start, end - start), start};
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
  if (PlainRow(at)) return true;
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

// A row of ASCII bytes without quotes, the bulk of a file, read a word at a time: its commas
// gathered first, then its cells made between them. False, with nothing read, at the first quote
// or byte beyond ASCII, for the reading byte by byte.
bool CsvRows::PlainRow(size_t at) {
  const size_t size = text_.size();
  size_t commas = 0;
  size_t end = size;
  for (size_t word = at; word < size; word += 8) {
    const uint64_t bytes = WordAt(text_, word);
    const uint64_t ends = BytesEqual(bytes, '\n') | BytesEqual(bytes, '\r') |
                          BytesEqual(bytes, '"') | (bytes & HighBits);
    // The commas before the first of those bytes.
    const uint64_t before = ends == 0 ? ~uint64_t{0} : (ends & (0 - ends)) - 1;
    if (commaAt_.size() < commas + 8) commaAt_.resize(2 * (commas + 8));
    commas += AppendCommas(word, BytesEqual(bytes, ',') & before, commaAt_.data() + commas);
    if (ends != 0) {
      end = word + size_t(std::countr_zero(ends)) / 8;
      break;
    }
  }
  if (end < size && (text_[end] == '"' || ClassOf(text_[end]) == NonAscii)) return false;
  size_t cellStart = at;
  for (size_t k = 0; k < commas; ++k) {
    cells_.push_back(PlainCell(text_, cellStart, commaAt_[k]));
    cellStart = commaAt_[k] + 1;
  }
  cells_.push_back(PlainCell(text_, cellStart, end));
  at_ = std::min(end + 1, size);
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
