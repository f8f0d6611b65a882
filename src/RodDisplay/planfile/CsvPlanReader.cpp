#include <RodDisplay/planfile/CsvPlanReader.h>

#include <RodDisplay/planfile/CsvTable.h>
#include <RodDisplay/planfile/PlanNumber.h>

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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
// The columns each row of a pattern repeats from its first.
constexpr std::array<Column, 4> PatternStartColumns{StockLengthColumn, StockLabelColumn,
                                                    StockAvailableColumn, RepeatColumn};
// The columns of a pattern's row that an ordered row, whose pattern is empty, leaves empty.
constexpr std::array<Column, 5> PatternOnlyColumns{
    StockLengthColumn, StockLabelColumn, StockAvailableColumn, RepeatColumn, ColourColumn};

// The values in increasing order: a radix sort, a byte a pass from the lowest, in linear time
// where a million patterns' hashes would take a comparison sort's n log n.
std::vector<uint64_t> Sorted(std::vector<uint64_t> values) {
  std::vector<uint64_t> other(values.size());
  for (int shift = 0; shift < 64; shift += 8) {
    std::array<size_t, 256> start{};
    for (uint64_t value : values)
      ++start[value >> shift & 0xFF];
    size_t sum = 0;
    for (size_t& first : start)
      sum += std::exchange(first, sum);
    for (uint64_t value : values)
      other[start[value >> shift & 0xFF]++] = value;
    values.swap(other);
  }
  return values;
}

class Reader {
public:
  Reader(std::string_view text, const PlanReadOptions& options)
      : text_(text), options_(options), fields_(read_.problems),
        table_(ColumnNames, RequiredColumns,
               {UnitColumn, DecimalsColumn, KerfColumn, TrimColumn, TitleColumn, KeepLengthColumn},
               "the plan's") {}

  PlanRead Read() {
    CsvRows rows(text_);
    while (!stopped_ && rows.Next()) {
      if (!header_)
        Header(rows.Cells());
      else
        Row(rows.Cells());
    }
    EndPattern();
    if (const std::optional<TextProblem>& broken = rows.Problem()) {
      fields_.Problem(broken->offset, broken->message);
      read_.checkable = false;
      return std::move(read_);
    }
    if (!stopped_ && !header_) {
      fields_.Problem(0, "the file has no header row");
      stopped_ = true;
    }
    if (!stopped_) RefuseReturningPatterns();
    read_.checkable = !stopped_;
    return std::move(read_);
  }

private:
  void Header(std::span<const CsvCell> cells) {
    header_ = true;
    table_.Header(cells, fields_);
    if (!read_.problems.empty()) stopped_ = true;
  }

  bool Required(Column column) {
    if (!table_.TextAt(column).empty()) return true;
    fields_.Problem(table_.At(column)->offset, std::string(table_.Name(column)) + " is empty");
    return false;
  }

  void Row(std::span<const CsvCell> cells) {
    if (!table_.Row(cells, fields_)) return;
    if (!firstRowRead_) {
      firstRowRead_ = true;
      if (!FirstRow()) {
        stopped_ = true;
        return;
      }
    } else {
      table_.CheckOwnValues(fields_);
    }
    const CsvCell* quantity = table_.At(QuantityColumn);
    if (quantity && !quantity->text.empty()) {
      if (table_.TextAt(PatternColumn).empty()) {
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
    if (table_.TextAt(PatternColumn) != currentPattern_) {
      if (!BeginPattern()) return;
    } else if (!RepeatsPatternStart() && !SamePattern()) {
      return;
    }
    AddPiece();
  }

  // The plan's own values, from the first row; false when the lengths cannot be read.
  bool FirstRow() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    table_.KeepOwnValues();
    if (const CsvCell* unit = table_.At(UnitColumn); unit && !unit->text.empty())
      plan.unit = unit->text;
    if (const CsvCell* title = table_.At(TitleColumn)) plan.title = title->text;
    if (const CsvCell* decimals = table_.At(DecimalsColumn); decimals && !decimals->text.empty()) {
      places.decimals = Place(decimals->offset);
      if (!fields_.Decimals(decimals->text, decimals->offset, plan.decimals)) return false;
    }
    if (const CsvCell* kerf = table_.At(KerfColumn); kerf && !kerf->text.empty()) {
      places.kerf = Place(kerf->offset);
      if (!fields_.Steps("kerf", kerf->text, kerf->offset, plan, plan.kerf)) {
        plan.kerf = -1;
        read_.unread.Plan("kerf");
      }
    }
    if (const CsvCell* trim = table_.At(TrimColumn); trim && !trim->text.empty()) {
      places.trim = Place(trim->offset);
      if (!fields_.Steps("trim", trim->text, trim->offset, plan, plan.trim)) {
        plan.trim = -1;
        read_.unread.Plan("trim");
      }
    }
    if (const CsvCell* keep = table_.At(KeepLengthColumn); keep && !keep->text.empty()) {
      places.keepLength = Place(keep->offset);
      int32_t length = 0;
      if (fields_.Steps("keep_length", keep->text, keep->offset, plan, length))
        plan.keepLength = length;
    }
    places.stockList = Place(table_.RowOffset());
    places.patternList = Place(table_.RowOffset());
    return true;
  }

  bool BeginPattern() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    const CsvCell& key = *table_.At(PatternColumn);
    if (Patterns() == MaxPatterns) {
      fields_.Problem(key.offset,
                      "the plan has more than " + std::to_string(MaxPatterns) + " patterns");
      stopped_ = true;
      return false;
    }
    EndPattern();
    const size_t before = read_.problems.size();
    currentPattern_ = key.text;
    keyHashes_.push_back(std::hash<std::string_view>()(key.text));
    PlanPattern& pattern = plan.patterns.emplace_back();
    places.pattern.push_back(Place(key.offset));
    places.patternStock.push_back(Place(table_.At(StockLengthColumn)->offset));
    places.patternRepeat.push_back(Place(table_.At(RepeatColumn)->offset));
    places.firstPiece.push_back(Place(places.pieceLength.size()));
    const CsvCell& repeat = *table_.At(RepeatColumn);
    if (!fields_.Whole("repeat", repeat.text, repeat.offset, pattern.repeat)) {
      pattern.repeat = 0;
      read_.unread.Pattern(Patterns() - 1, "repeat");
    }
    pattern.stock = Stock();
    patternStartClean_ = read_.problems.size() == before;
    for (size_t k = 0; k < PatternStartColumns.size(); ++k)
      patternStart_[k] = table_.TextAt(PatternStartColumns[k]);
    return true;
  }

  // Whether the row repeats the stock and repeat of its pattern's first row, byte for byte, and
  // that row read them without a problem: the row then agrees with it, and reading them again
  // (once for every piece) is spared.
  bool RepeatsPatternStart() const {
    if (!patternStartClean_) return false;
    for (size_t k = 0; k < PatternStartColumns.size(); ++k)
      if (table_.TextAt(PatternStartColumns[k]) != patternStart_[k]) return false;
    return true;
  }

  // The stock kind the row names, by its label, or by its length where no label is given.
  size_t Stock() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    const CsvCell& lengthCell = *table_.At(StockLengthColumn);
    int32_t length = 0;
    const bool lengthRead =
        fields_.Steps("stock_length", lengthCell.text, lengthCell.offset, plan, length);
    std::string label(table_.TextAt(StockLabelColumn));
    if (label.empty()) label = plan.formatWithUnit(length);
    std::optional<int32_t> available;
    if (const CsvCell* cell = table_.At(StockAvailableColumn); cell && !cell->text.empty()) {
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
      const CsvCell* cell = table_.At(StockAvailableColumn);
      places.stockAvailable.push_back(cell ? Place(cell->offset) : Nowhere);
      return found->second;
    }
    const StockKind& stock = plan.stocks[found->second];
    if (lengthRead && stock.length != length)
      fields_.Problem(lengthCell.offset, "stock \"" + label + "\" is " +
                                             plan.formatWithUnit(stock.length) +
                                             " long on an earlier row");
    if (available && stock.available != available)
      fields_.Problem(table_.At(StockAvailableColumn)->offset,
                      "stock \"" + label + "\" has another stock_available on an earlier row");
    return found->second;
  }

  // A pattern's later rows repeat its stock and its repeat.
  bool SamePattern() {
    const CutPlan& plan = read_.plan;
    const PlanPattern& pattern = plan.patterns.back();
    const size_t before = read_.problems.size();
    if (Stock() != pattern.stock)
      fields_.Problem(table_.At(StockLengthColumn)->offset,
                      "pattern \"" + currentPattern_ +
                          "\" is cut from another stock on its first row");
    int32_t repeat = 0;
    const CsvCell& repeatCell = *table_.At(RepeatColumn);
    fields_.Whole("repeat", repeatCell.text, repeatCell.offset, repeat);
    // A first row's repeat that did not read has its own message.
    const bool firstRead = !read_.unread.Concerns({Patterns() - 1, {}, "repeat", {}, {}, {}});
    if (read_.problems.size() == before && firstRead && repeat != pattern.repeat)
      fields_.Problem(repeatCell.offset, "pattern \"" + currentPattern_ + "\" has repeat " +
                                             std::to_string(pattern.repeat) + " on its first row");
    return read_.problems.size() == before;
  }

  void AddPiece() {
    CutPlan& plan = read_.plan;
    if (pieces_.size() == MaxPiecesPerPattern) {
      fields_.Problem(table_.At(LengthColumn)->offset,
                      "pattern \"" + currentPattern_ + "\" has more than " +
                          std::to_string(MaxPiecesPerPattern) + " pieces");
      stopped_ = true;
      return;
    }
    PlanPiece& piece = pieces_.emplace_back();
    const CsvCell& length = *table_.At(LengthColumn);
    read_.places.pieceLength.push_back(Place(length.offset));
    if (!fields_.Steps("length", length.text, length.offset, plan, piece.length)) {
      piece.length = -1;
      read_.unread.Piece(Patterns() - 1, pieces_.size() - 1);
    }
    piece.part = table_.TextAt(PartColumn);
    if (const CsvCell* colour = table_.At(ColourColumn); colour && !colour->text.empty())
      fields_.Colour(colour->text, colour->offset, piece.rgb);
  }

  // The pattern now read takes its pieces, in a list of their number.
  void EndPattern() {
    if (read_.plan.patterns.empty()) return;
    read_.plan.patterns.back().pieces.assign(std::make_move_iterator(pieces_.begin()),
                                             std::make_move_iterator(pieces_.end()));
    pieces_.clear();
    if (options_.pattern) HandOn();
  }

  // The pattern just read handed on; neither it nor its places are kept.
  void HandOn() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    options_.pattern(plan, streamed_++, places.pattern.back(), std::move(plan.patterns.back()));
    plan.patterns.clear();
    for (std::vector<Place>* list : {&places.pattern, &places.patternStock, &places.patternRepeat,
                                     &places.firstPiece, &places.pieceLength})
      list->clear();
  }

  // The patterns read: those handed on and the one held.
  size_t Patterns() const { return streamed_ + read_.plan.patterns.size(); }

  // A pattern's rows stand together: a key that begins a second run of rows is refused there.
  // Found once the file is read, from a hash of each key, so that a million patterns cost 8
  // bytes each rather than a set of their keys; only keys whose hashes meet are compared.
  void RefuseReturningPatterns() {
    const std::vector<uint64_t> sorted = Sorted(keyHashes_);
    std::unordered_set<uint64_t> shared;
    for (size_t i = 1; i < sorted.size(); ++i)
      if (sorted[i] == sorted[i - 1]) shared.insert(sorted[i]);
    if (shared.empty()) return;
    // The places of patterns handed on are not kept: the keys cannot be told apart here.
    if (options_.pattern) {
      read_.complete = false;
      return;
    }
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < keyHashes_.size(); ++i) {
      if (!shared.contains(keyHashes_[i])) continue;
      const size_t offset = read_.places.pattern[i];
      const std::string key = CsvCellAt(text_, offset);
      if (!seen.insert(key).second)
        fields_.Problem(offset, "pattern \"" + key +
                                    "\" goes on after another began; keep a pattern's rows "
                                    "together");
    }
  }

  // A row of what was ordered: its part, length and quantity, and nothing of a pattern.
  void OrderedRow() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    const CsvCell& quantity = *table_.At(QuantityColumn);
    for (Column column : PatternOnlyColumns)
      if (const CsvCell* cell = table_.At(column); cell && !cell->text.empty())
        fields_.Problem(cell->offset, std::string(table_.Name(column)) +
                                          " is not given on a row of what was ordered");
    if (!Required(LengthColumn)) return;
    const CsvCell& length = *table_.At(LengthColumn);
    const size_t line = plan.ordered.size();
    OrderedPart& part = plan.ordered.emplace_back();
    places.ordered.push_back(Place(length.offset));
    places.orderedLength.push_back(Place(length.offset));
    places.orderedQuantity.push_back(Place(quantity.offset));
    part.part = table_.TextAt(PartColumn);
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
  const PlanReadOptions& options_;
  size_t streamed_ = 0;
  PlanRead read_;
  FieldReader fields_;
  CsvTable table_;
  bool header_ = false;
  bool firstRowRead_ = false;
  // The key of the pattern now read, and a hash of each pattern's key.
  std::string currentPattern_;
  // What the first row of the pattern now read says of its stock and repeat, and whether that
  // read without a problem.
  std::array<std::string, PatternStartColumns.size()> patternStart_;
  bool patternStartClean_ = false;
  // The pieces of the pattern now read, gathered here so that the pattern's own list is made
  // once, of their number, rather than grown piece by piece.
  std::vector<PlanPiece> pieces_;
  std::vector<uint64_t> keyHashes_;
  std::unordered_map<std::string, size_t> stockIndex_;
  bool stopped_ = false;
};

} // namespace

PlanRead ReadCsvPlan(std::string_view text, const PlanReadOptions& options) {
  return Reader(text, options).Read();
}

} // namespace RodDisplay
