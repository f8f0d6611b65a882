/*
 * Matches the header's column names to the reader's column numbers, then looks up the cells of
 * later rows through that match. Header has to come first, since Row compares widths with it and
 * lookups go through index_; Row has to accept a row before KeepOwnValues or CheckOwnValues read
 * from it. The current row is a span over the caller's cells, so it lasts no longer than they do.
 */
#include <RodDisplay/planfile/CsvTable.h>

#include <RodDisplay/planfile/PlanNumber.h>

namespace RodDisplay {

CsvTable::CsvTable(std::span<const std::string_view> names, int required,
                   std::vector<int> ownColumns, std::string owner)
    : names_(names), required_(required), index_(names.size(), -1),
      ownColumns_(std::move(ownColumns)), owner_(std::move(owner)) {}

void CsvTable::Header(std::span<const CsvCell> cells, FieldReader& fields) {
  headerOffset_ = cells.empty() ? 0 : cells[0].offset;
  for (size_t c = 0; c < cells.size(); ++c) {
    const CsvCell& cell = cells[c];
    int column = -1;
    for (size_t k = 0; k < names_.size(); ++k)
      if (names_[k] == cell.text) column = int(k);
    if (column < 0)
      fields.Problem(cell.offset, "unknown column " + Quoted(cell.text));
    else if (index_[size_t(column)] >= 0)
      fields.Problem(cell.offset, "a second column " + Quoted(cell.text));
    else
      index_[size_t(column)] = int(c);
  }
  for (int k = 0; k < required_; ++k)
    if (index_[size_t(k)] < 0)
      fields.Problem(headerOffset_, "the header has no column " + Quoted(Name(k)));
  // Unknown and repeated columns count towards the width too: after a header of four cells, one of
  // them unknown, a row still needs four.
  headerColumns_ = cells.size();
  // Only the named columns can hold a value to keep or check on every row.
  std::erase_if(ownColumns_, [this](int column) { return index_[size_t(column)] < 0; });
}

bool CsvTable::Row(std::span<const CsvCell> cells, FieldReader& fields) {
  bool blank = true;
  for (const CsvCell& cell : cells)
    blank = blank && cell.text.empty();
  // A row of no cells is blank as well, so cells[0] exists below.
  if (blank) return false;
  if (cells.size() != headerColumns_) {
    fields.Problem(cells[0].offset, "the row has " + std::to_string(cells.size()) +
                                        " fields; the header has " +
                                        std::to_string(headerColumns_));
    return false;
  }
  cells_ = cells;
  return true;
}

void CsvTable::KeepOwnValues() {
  // Copied into strings, because a cell may view a buffer that the next row overwrites; entry k
  // belongs to ownColumns_[k], which CheckOwnValues relies on.
  ownValues_.clear();
  for (int column : ownColumns_)
    ownValues_.emplace_back(TextAt(column));
}

void CsvTable::CheckOwnValues(FieldReader& fields) const {
  for (size_t k = 0; k < ownColumns_.size(); ++k) {
    const CsvCell* cell = At(ownColumns_[k]);
    if (!cell || cell->text.empty() || cell->text == ownValues_[k]) continue;
    const std::string name(Name(ownColumns_[k]));
    // A value left empty on the first row and given later is reported as late, not as different.
    if (ownValues_[k].empty())
      fields.Problem(cell->offset, owner_ + " " + name + " is given on its first row");
    else
      fields.Problem(cell->offset, name + " " + Quoted(cell->text) + " differs from " +
                                       Quoted(ownValues_[k]) + " on the first row");
  }
}

} // namespace RodDisplay
