#pragma once
// The rows of a CSV text (RFC 4180 quoting, checked strictly), split over the bytes in one pass,
// each cell with the byte offset where it begins, for readers that name a line and column in
// their messages.
//
// A cell is a view of the text: an unquoted one without the blanks (spaces, tabs) around it, a
// quoted one without its quotes or the blanks outside them; only a cell with doubled quotes is
// copied, to make them single. Lines end in LF, CR or CR LF; lines that hold nothing but blanks
// are passed over. Every byte of a cell is checked to be UTF-8 as it is passed.

#include <RodDisplay/planfile/PlanRead.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace RodDisplay {

struct CsvCell {
  std::string_view text;
  size_t offset = 0;
};

class CsvRows {
public:
  // Any bytes, read from `from`; a UTF-8 byte-order mark at the start of the text is passed
  // over.
  explicit CsvRows(std::string_view text, size_t from = 0);

  // Reads the next row; false after the last one, or where the text breaks the quoting or holds
  // bytes that are not UTF-8 (Problem() then says so, and every later call is false too).
  bool Next();
  // The cells of the row Next() read, valid until the next call.
  std::span<const CsvCell> Cells() const { return cells_; }
  const std::optional<TextProblem>& Problem() const { return problem_; }
  // Where the reading of the next row begins.
  size_t Offset() const { return at_; }

private:
  // The row that begins at `at` when it is plain ASCII without quotes, read a word at a time;
  // false, with nothing read, for any other row.
  bool PlainRow(size_t at);
  // The cell that begins at `start` (past its blanks), the text read up to its end in at_; false
  // where the text breaks.
  bool Quoted(size_t start);
  bool Unquoted(size_t start);
  bool Fail(size_t offset, std::string message);

  std::string_view text_;
  size_t at_ = 0;
  std::vector<CsvCell> cells_;
  // The commas of the plain row being read; longer than the count it holds, by a word's worth.
  std::vector<size_t> commaAt_;
  // The doubled quotes' cells made single, one after the other; the cells that view them are
  // pointed there once the row is read, when the buffer no longer moves.
  std::string unquoted_;
  std::vector<size_t> unquotedCells_;
  std::optional<TextProblem> problem_;
};

// The text of the cell that begins at `offset` (as CsvRows gave it) of a text CsvRows has read
// past it.
std::string CsvCellAt(std::string_view text, size_t offset);

} // namespace RodDisplay
