#include <RodDisplay/planfile/CsvPlanReader.h>

#include <RodDisplay/planfile/PlanFields.h>
#include <RodDisplay/planfile/Utf8.h>

#include <csv.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace RodDisplay {

namespace {

// The columns a header may name; the first five must be there.
enum Column {
  PatternColumn,
  StockLengthColumn,
  RepeatColumn,
  LengthColumn,
  PartColumn,
  StockLabelColumn,
  StockAvailableColumn,
  ColourColumn,
  UnitColumn,
  DecimalsColumn,
  KerfColumn,
  TrimColumn,
  TitleColumn,
  KeepLengthColumn,
  QuantityColumn,
  ColumnCount
};
constexpr int RequiredColumns = 5;
constexpr std::array<std::string_view, ColumnCount> ColumnNames{
    "pattern",         "stock_length", "repeat",  "length",   "part", "stock_label",
    "stock_available", "colour",       "unit",    "decimals", "kerf", "trim",
    "title",           "keep_length",  "quantity"};
// The columns that hold the plan's own values: given on the first row, repeated or left empty
// on the others.
constexpr std::array<Column, 6> PlanColumns{UnitColumn, DecimalsColumn, KerfColumn,
                                            TrimColumn, TitleColumn,    KeepLengthColumn};
// The columns of a pattern's row that an ordered row, whose pattern is empty, leaves empty.
constexpr std::array<Column, 5> PatternOnlyColumns{
    StockLengthColumn, StockLabelColumn, StockAvailableColumn, RepeatColumn, ColourColumn};

struct Cell {
  std::string text;
  size_t offset = 0;
};

class Reader {
public:
  explicit Reader(std::string_view text) : text_(text), fields_(read_.problems) {
    columns_.fill(-1);
  }

  PlanRead Read() {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) throw std::bad_alloc();
    const std::unique_ptr<csv_parser, decltype(&csv_free)> owned(&parser, &csv_free);
    // libcsv calls back at the byte that ends a field or a row, never between: fed in pieces
    // that each end at a comma or a line break, every call back happens at the last byte of the
    // piece fed, which gives each field its place in the text.
    size_t at = text_.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (const size_t bad = InvalidUtf8At(text_, at); bad != std::string_view::npos) {
      fields_.Problem(bad, "bytes that are not UTF-8");
      read_.checkable = false;
      return std::move(read_);
    }
    fieldStart_ = at;
    while (at < text_.size() && !stopped_) {
      const size_t end = std::min(text_.find_first_of(",\r\n", at), text_.size() - 1) + 1;
      calledAt_ = end - 1;
      const size_t taken =
          csv_parse(&parser, text_.data() + at, end - at, &Reader::OnField, &Reader::OnRow, this);
      if (taken != end - at) {
        fields_.Problem(at + taken, "a quote inside a field: quote the whole field and double "
                                    "the quotes in it");
        read_.checkable = false;
        return std::move(read_);
      }
      at = end;
    }
    if (!stopped_) {
      calledAt_ = text_.size();
      if (csv_fini(&parser, &Reader::OnField, &Reader::OnRow, this) != 0) {
        fields_.Problem(FieldOffset(), "a quoted field is not closed");
        stopped_ = true;
      } else if (!header_) {
        fields_.Problem(0, "the file has no header row");
        stopped_ = true;
      }
    }
    if (!stopped_) RefuseReturningPatterns();
    read_.checkable = !stopped_;
    return std::move(read_);
  }

private:
  static void OnField(void* bytes, size_t size, void* self) {
    auto& reader = *static_cast<Reader*>(self);
    if (reader.stopped_) return;
    if (reader.cellCount_ == reader.cells_.size()) reader.cells_.emplace_back();
    Cell& cell = reader.cells_[reader.cellCount_++];
    cell.text.assign(static_cast<const char*>(bytes), size);
    cell.offset = reader.FieldOffset();
    reader.fieldStart_ = reader.calledAt_ + 1;
  }

  static void OnRow(int, void* self) {
    auto& reader = *static_cast<Reader*>(self);
    reader.fieldStart_ = reader.calledAt_ + 1;
    if (reader.stopped_) return;
    if (!reader.header_)
      reader.Header();
    else
      reader.Row();
    reader.cellCount_ = 0;
  }

  // Where the field now ending begins: past the blanks and line ends before it.
  size_t FieldOffset() const {
    size_t start = fieldStart_;
    while (start < calledAt_ && start < text_.size() &&
           (text_[start] == ' ' || text_[start] == '\t' || text_[start] == '\r' ||
            text_[start] == '\n'))
      ++start;
    return start;
  }

  void Header() {
    header_ = true;
    headerOffset_ = cellCount_ > 0 ? cells_[0].offset : 0;
    for (size_t c = 0; c < cellCount_; ++c) {
      const Cell& cell = cells_[c];
      int column = -1;
      for (int k = 0; k < ColumnCount; ++k)
        if (ColumnNames[k] == cell.text) column = k;
      if (column < 0) {
        fields_.Problem(cell.offset, "unknown column \"" + cell.text + "\"");
      } else if (columns_[column] >= 0) {
        fields_.Problem(cell.offset, "a second column \"" + cell.text + "\"");
      } else {
        columns_[column] = static_cast<int>(c);
      }
    }
    for (int k = 0; k < RequiredColumns; ++k)
      if (columns_[k] < 0)
        fields_.Problem(headerOffset_,
                        "the header has no column \"" + std::string(ColumnNames[k]) + "\"");
    headerColumns_ = cellCount_;
    if (!read_.problems.empty()) stopped_ = true;
  }

  const Cell* At(Column column) const {
    return columns_[column] >= 0 ? &cells_[static_cast<size_t>(columns_[column])] : nullptr;
  }
  std::string_view TextAt(Column column) const {
    const Cell* cell = At(column);
    return cell ? std::string_view(cell->text) : std::string_view();
  }

  bool Required(Column column) {
    if (!TextAt(column).empty()) return true;
    fields_.Problem(At(column)->offset, std::string(ColumnNames[column]) + " is empty");
    return false;
  }

  void Row() {
    bool blank = true;
    for (size_t c = 0; c < cellCount_; ++c)
      blank = blank && cells_[c].text.empty();
    // Spreadsheets end their exports with rows of empty cells.
    if (blank) return;
    if (cellCount_ != headerColumns_) {
      fields_.Problem(cells_[0].offset, "the row has " + std::to_string(cellCount_) +
                                            " fields; the header has " +
                                            std::to_string(headerColumns_));
      return;
    }
    if (!firstRowRead_) {
      firstRowRead_ = true;
      if (!FirstRow()) {
        stopped_ = true;
        return;
      }
    } else {
      SamePlanValues();
    }
    const Cell* quantity = At(QuantityColumn);
    if (quantity && !quantity->text.empty()) {
      if (TextAt(PatternColumn).empty()) {
        OrderedRow();
      } else {
        fields_.Problem(quantity->offset, "quantity is given only on a row of what was ordered, "
                                          "whose pattern is empty");
      }
      return;
    }
    if (!Required(PatternColumn) || !Required(StockLengthColumn) || !Required(RepeatColumn) ||
        !Required(LengthColumn))
      return;
    if (TextAt(PatternColumn) != currentPattern_) {
      if (!BeginPattern()) return;
    } else if (!SamePattern()) {
      return;
    }
    AddPiece();
  }

  // The plan's own values, from the first row; false when the lengths cannot be read.
  bool FirstRow() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    for (Column column : PlanColumns)
      planValues_[column - UnitColumn] = std::string(TextAt(column));
    if (const Cell* unit = At(UnitColumn); unit && !unit->text.empty()) plan.unit = unit->text;
    if (const Cell* title = At(TitleColumn)) plan.title = title->text;
    if (const Cell* decimals = At(DecimalsColumn); decimals && !decimals->text.empty()) {
      places.decimals = Place(decimals->offset);
      if (!fields_.Decimals(decimals->text, decimals->offset, plan.decimals)) return false;
    }
    if (const Cell* kerf = At(KerfColumn); kerf && !kerf->text.empty()) {
      places.kerf = Place(kerf->offset);
      if (!fields_.Steps("kerf", kerf->text, kerf->offset, plan, plan.kerf)) {
        plan.kerf = -1;
        read_.unread.Plan("kerf");
      }
    }
    if (const Cell* trim = At(TrimColumn); trim && !trim->text.empty()) {
      places.trim = Place(trim->offset);
      if (!fields_.Steps("trim", trim->text, trim->offset, plan, plan.trim)) {
        plan.trim = -1;
        read_.unread.Plan("trim");
      }
    }
    if (const Cell* keep = At(KeepLengthColumn); keep && !keep->text.empty()) {
      places.keepLength = Place(keep->offset);
      int32_t length = 0;
      if (fields_.Steps("keep_length", keep->text, keep->offset, plan, length))
        plan.keepLength = length;
    }
    places.stockList = Place(cells_[0].offset);
    places.patternList = Place(cells_[0].offset);
    return true;
  }

  void SamePlanValues() {
    for (Column column : PlanColumns) {
      const Cell* cell = At(column);
      if (!cell || cell->text.empty()) continue;
      const std::string& first = planValues_[column - UnitColumn];
      const std::string name(ColumnNames[column]);
      if (first.empty())
        fields_.Problem(cell->offset, "the plan's " + name + " is given on its first row");
      else if (cell->text != first)
        fields_.Problem(cell->offset, name + " \"" + cell->text + "\" differs from \"" + first +
                                          "\" on the first row");
    }
  }

  bool BeginPattern() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    const Cell& key = *At(PatternColumn);
    if (plan.patterns.size() == MaxPatterns) {
      fields_.Problem(key.offset,
                      "the plan has more than " + std::to_string(MaxPatterns) + " patterns");
      stopped_ = true;
      return false;
    }
    currentPattern_ = key.text;
    keyHashes_.push_back(std::hash<std::string_view>()(key.text));
    PlanPattern& pattern = plan.patterns.emplace_back();
    places.pattern.push_back(Place(key.offset));
    places.patternStock.push_back(Place(At(StockLengthColumn)->offset));
    places.patternRepeat.push_back(Place(At(RepeatColumn)->offset));
    places.firstPiece.push_back(Place(places.pieceLength.size()));
    const Cell& repeat = *At(RepeatColumn);
    if (!fields_.Whole("repeat", repeat.text, repeat.offset, pattern.repeat)) {
      pattern.repeat = 0;
      read_.unread.Pattern(plan.patterns.size() - 1, "repeat");
    }
    pattern.stock = Stock();
    return true;
  }

  // The stock kind the row names, by its label, or by its length where no label is given.
  size_t Stock() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    const Cell& lengthCell = *At(StockLengthColumn);
    int32_t length = 0;
    const bool lengthRead =
        fields_.Steps("stock_length", lengthCell.text, lengthCell.offset, plan, length);
    std::string label(TextAt(StockLabelColumn));
    if (label.empty()) label = plan.formatWithUnit(length);
    std::optional<int32_t> available;
    if (const Cell* cell = At(StockAvailableColumn); cell && !cell->text.empty()) {
      int32_t count = 0;
      if (fields_.Whole("stock_available", cell->text, cell->offset, count)) available = count;
    }
    auto found = stockIndex_.find(label);
    const bool added = found == stockIndex_.end();
    if (added) found = stockIndex_.emplace(label, plan.stocks.size()).first;
    if (added) {
      if (!lengthRead) read_.unread.Stock(plan.stocks.size(), "length");
      plan.stocks.push_back({length, label, available});
      places.stock.push_back(Place(lengthCell.offset));
      places.stockLength.push_back(Place(lengthCell.offset));
      const Cell* cell = At(StockAvailableColumn);
      places.stockAvailable.push_back(cell ? Place(cell->offset) : Nowhere);
      return found->second;
    }
    const StockKind& stock = plan.stocks[found->second];
    if (lengthRead && stock.length != length)
      fields_.Problem(lengthCell.offset, "stock \"" + label + "\" is " +
                                             plan.formatWithUnit(stock.length) +
                                             " long on an earlier row");
    if (available && stock.available != available)
      fields_.Problem(At(StockAvailableColumn)->offset,
                      "stock \"" + label + "\" has another stock_available on an earlier row");
    return found->second;
  }

  // A pattern's later rows repeat its stock and its repeat.
  bool SamePattern() {
    const CutPlan& plan = read_.plan;
    const PlanPattern& pattern = plan.patterns.back();
    const size_t before = read_.problems.size();
    if (Stock() != pattern.stock)
      fields_.Problem(At(StockLengthColumn)->offset,
                      "pattern \"" + currentPattern_ +
                          "\" is cut from another stock on its first row");
    int32_t repeat = 0;
    const Cell& repeatCell = *At(RepeatColumn);
    fields_.Whole("repeat", repeatCell.text, repeatCell.offset, repeat);
    // A first row's repeat that did not read has its own message.
    const bool firstRead =
        !read_.unread.Concerns({plan.patterns.size() - 1, {}, "repeat", {}, {}, {}});
    if (read_.problems.size() == before && firstRead && repeat != pattern.repeat)
      fields_.Problem(repeatCell.offset, "pattern \"" + currentPattern_ + "\" has repeat " +
                                             std::to_string(pattern.repeat) + " on its first row");
    return read_.problems.size() == before;
  }

  void AddPiece() {
    CutPlan& plan = read_.plan;
    PlanPattern& pattern = plan.patterns.back();
    if (pattern.pieces.size() == MaxPiecesPerPattern) {
      fields_.Problem(At(LengthColumn)->offset,
                      "pattern \"" + currentPattern_ + "\" has more than " +
                          std::to_string(MaxPiecesPerPattern) + " pieces");
      stopped_ = true;
      return;
    }
    PlanPiece& piece = pattern.pieces.emplace_back();
    const Cell& length = *At(LengthColumn);
    read_.places.pieceLength.push_back(Place(length.offset));
    if (!fields_.Steps("length", length.text, length.offset, plan, piece.length)) {
      piece.length = -1;
      read_.unread.Piece(plan.patterns.size() - 1, pattern.pieces.size() - 1);
    }
    piece.part = TextAt(PartColumn);
    if (const Cell* colour = At(ColourColumn); colour && !colour->text.empty())
      fields_.Colour(colour->text, colour->offset, piece.rgb);
  }

  // A pattern's rows stand together: a key that begins a second run of rows is refused there.
  // Found once the file is read, from a hash of each key, so that a million patterns cost 8
  // bytes each rather than a set of their keys; only keys whose hashes meet are compared.
  void RefuseReturningPatterns() {
    std::vector<uint64_t> sorted = keyHashes_;
    std::sort(sorted.begin(), sorted.end());
    std::unordered_set<uint64_t> shared;
    for (size_t i = 1; i < sorted.size(); ++i)
      if (sorted[i] == sorted[i - 1]) shared.insert(sorted[i]);
    if (shared.empty()) return;
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < keyHashes_.size(); ++i) {
      if (!shared.contains(keyHashes_[i])) continue;
      const size_t offset = read_.places.pattern[i];
      const std::string key = CellTextAt(offset);
      if (!seen.insert(key).second)
        fields_.Problem(offset, "pattern \"" + key +
                                    "\" goes on after another began; keep a pattern's rows "
                                    "together");
    }
  }

  // The text of the cell that begins at `offset`, as libcsv gives it: a quoted cell without
  // its quotes and with its doubled quotes single, an unquoted one without its trailing blanks.
  std::string CellTextAt(size_t offset) const {
    std::string cell;
    if (text_[offset] == '"') {
      for (size_t at = offset + 1; at < text_.size(); ++at) {
        if (text_[at] == '"') {
          if (at + 1 == text_.size() || text_[at + 1] != '"') break;
          ++at;
        }
        cell += text_[at];
      }
      return cell;
    }
    const size_t end = std::min(text_.find_first_of(",\r\n", offset), text_.size());
    cell.assign(text_.substr(offset, end - offset));
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t'))
      cell.pop_back();
    return cell;
  }

  // A row of what was ordered: its part, length and quantity, and nothing of a pattern.
  void OrderedRow() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    const Cell& quantity = *At(QuantityColumn);
    for (Column column : PatternOnlyColumns)
      if (const Cell* cell = At(column); cell && !cell->text.empty())
        fields_.Problem(cell->offset, std::string(ColumnNames[column]) +
                                          " is not given on a row of what was ordered");
    if (!Required(LengthColumn)) return;
    const Cell& length = *At(LengthColumn);
    const size_t line = plan.ordered.size();
    OrderedPart& part = plan.ordered.emplace_back();
    places.ordered.push_back(Place(length.offset));
    places.orderedLength.push_back(Place(length.offset));
    places.orderedQuantity.push_back(Place(quantity.offset));
    part.part = TextAt(PartColumn);
    if (!fields_.Steps("length", length.text, length.offset, plan, part.length)) {
      part.length = -1;
      read_.unread.Ordered(line, "length");
    }
    if (!fields_.Whole("quantity", quantity.text, quantity.offset, part.quantity)) {
      part.quantity = 0;
      read_.unread.Ordered(line, "quantity");
    }
  }

  std::string_view text_;
  PlanRead read_;
  FieldReader fields_;
  // The byte at which libcsv calls back during the piece now fed, and where the next field
  // begins.
  size_t calledAt_ = 0;
  size_t fieldStart_ = 0;
  // The row being read: its first cellCount_ cells, whose buffers are kept for the next row.
  std::vector<Cell> cells_;
  size_t cellCount_ = 0;
  bool header_ = false;
  size_t headerOffset_ = 0;
  size_t headerColumns_ = 0;
  // The header's cell index of each column; -1 for a column it does not name.
  std::array<int, ColumnCount> columns_;
  bool firstRowRead_ = false;
  std::array<std::string, PlanColumns.size()> planValues_;
  // The key of the pattern now read, and a hash of each pattern's key.
  std::string currentPattern_;
  std::vector<uint64_t> keyHashes_;
  std::unordered_map<std::string, size_t> stockIndex_;
  bool stopped_ = false;
};

} // namespace

PlanRead ReadCsvPlan(std::string_view text) {
  return Reader(text).Read();
}

} // namespace RodDisplay
