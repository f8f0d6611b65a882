#pragma once
// A CSV file's columns as its header row names them, and each later row's cells looked up by
// column: what both CSV readers do before a row means anything to them, with the same messages.

#include <RodDisplay/planfile/CsvRows.h>
#include <RodDisplay/planfile/PlanFields.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace RodDisplay {

class CsvTable {
public:
  // `names`: each column a header may name, at the reader's number for it; the first `required`
  // must be named. `ownColumns`: those that hold the file's own values (unit, decimals, ...),
  // given on the first row and repeated or left empty on the others; `owner` names whose they
  // are ("the plan's").
  CsvTable(std::span<const std::string_view> names, int required, std::vector<int> ownColumns,
           std::string owner);

  // Finds the columns in the header row: a problem for each unknown or repeated name and for
  // each required column left out.
  void Header(std::span<const CsvCell> cells, FieldReader& fields);
  // Takes the row as the one At() looks in; false for a row of empty cells, which spreadsheets
  // end their exports with, and for one that is not as wide as the header (a problem).
  bool Row(std::span<const CsvCell> cells, FieldReader& fields);

  // The row's cell in the column; none where the header does not name it.
  const CsvCell* At(int column) const {
    return index_[size_t(column)] >= 0 ? &cells_[size_t(index_[size_t(column)])] : nullptr;
  }
  std::string_view TextAt(int column) const {
    const CsvCell* cell = At(column);
    return cell ? cell->text : std::string_view();
  }
  std::string_view Name(int column) const { return names_[size_t(column)]; }
  size_t HeaderOffset() const { return headerOffset_; }
  // Where the row begins.
  size_t RowOffset() const { return cells_[0].offset; }

  // Keeps the file's own values as the first row gives them.
  void KeepOwnValues();
  // A problem for each of the file's own values the row gives otherwise than the first row.
  void CheckOwnValues(FieldReader& fields) const;

private:
  std::span<const std::string_view> names_;
  int required_;
  // The header's cell index of each column; -1 for a column it does not name.
  std::vector<int> index_;
  size_t headerOffset_ = 0;
  size_t headerColumns_ = 0;
  std::span<const CsvCell> cells_;
  std::vector<int> ownColumns_;
  std::string owner_;
  std::vector<std::string> ownValues_;
};

} // namespace RodDisplay
