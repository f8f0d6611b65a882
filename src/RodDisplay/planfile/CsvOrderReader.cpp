#include <RodDisplay/planfile/CsvOrderReader.h>

#include <RodDisplay/planfile/CsvRows.h>
#include <RodDisplay/planfile/PlanFields.h>
#include <RodDisplay/planfile/PlanNumber.h>

#include <array>
#include <string>
#include <unordered_set>

namespace RodDisplay {

namespace {

// The columns a header may name; the first four must be there.
enum Column {
  ItemColumn,
  NameColumn,
  LengthColumn,
  QuantityColumn,
  AvailableColumn,
  CostColumn,
  ColourColumn,
  UnitColumn,
  DecimalsColumn,
  KerfColumn,
  TrimColumn,
  TitleColumn,
  ColumnCount
};
constexpr int RequiredColumns = 4;
constexpr std::array<std::string_view, ColumnCount> ColumnNames{
    "item",   "name", "length",   "quantity", "available", "cost",
    "colour", "unit", "decimals", "kerf",     "trim",      "title"};
// The columns that hold the order's own values: given on the first row, repeated or left empty
// on the others.
constexpr std::array<Column, 5> OrderColumns{UnitColumn, DecimalsColumn, KerfColumn, TrimColumn,
                                             TitleColumn};

class Reader {
public:
  explicit Reader(std::string_view text) : text_(text), fields_(read_.problems) {
    columns_.fill(-1);
  }

  OrderRead Read() {
    CsvRows rows(text_);
    while (rows.Next()) {
      cells_ = rows.Cells();
      if (!(header_ ? Row() : Header())) break;
    }
    if (rows.Problem()) read_.problems.push_back(*rows.Problem());
    if (!header_ && read_.problems.empty()) fields_.Problem(0, "the file has no header row");
    if (read_.places.stock.empty()) read_.places.stockList = headerOffset_;
    if (read_.places.part.empty()) read_.places.partList = headerOffset_;
    return std::move(read_);
  }

private:
  bool Header() {
    header_ = true;
    headerOffset_ = cells_.empty() ? 0 : cells_[0].offset;
    for (size_t c = 0; c < cells_.size(); ++c) {
      const CsvCell& cell = cells_[c];
      int column = -1;
      for (int k = 0; k < ColumnCount; ++k)
        if (ColumnNames[size_t(k)] == cell.text) column = k;
      if (column < 0)
        fields_.Problem(cell.offset, "unknown column " + Quoted(cell.text));
      else if (columns_[size_t(column)] >= 0)
        fields_.Problem(cell.offset, "a second column " + Quoted(cell.text));
      else
        columns_[size_t(column)] = int(c);
    }
    for (int k = 0; k < RequiredColumns; ++k)
      if (columns_[size_t(k)] < 0)
        fields_.Problem(headerOffset_,
                        "the header has no column " + Quoted(ColumnNames[size_t(k)]));
    headerColumns_ = cells_.size();
    return read_.problems.empty();
  }

  const CsvCell* At(Column column) const {
    return columns_[column] >= 0 ? &cells_[size_t(columns_[column])] : nullptr;
  }
  std::string_view TextAt(Column column) const {
    const CsvCell* cell = At(column);
    return cell ? cell->text : std::string_view();
  }

  bool Row() {
    bool blank = true;
    for (const CsvCell& cell : cells_)
      blank = blank && cell.text.empty();
    // Spreadsheets end their exports with rows of empty cells.
    if (blank) return true;
    if (cells_.size() != headerColumns_) {
      fields_.Problem(cells_[0].offset, "the row has " + std::to_string(cells_.size()) +
                                            " fields; the header has " +
                                            std::to_string(headerColumns_));
      return true;
    }
    if (!firstRowRead_) {
      firstRowRead_ = true;
      // Lengths cannot be read without the decimals.
      if (!FirstRow()) return false;
    } else {
      SameOrderValues();
    }
    const CsvCell& item = *At(ItemColumn);
    if (item.text == "stock") return AddStock();
    if (item.text == "part") return AddPart();
    fields_.Problem(item.offset,
                    "item " + Quoted(item.text) + " is neither \"stock\" nor \"part\"");
    return true;
  }

  // The order's own values, from the first row; false when the decimals cannot be read.
  bool FirstRow() {
    CutOrder& order = read_.order;
    OrderPlaces& places = read_.places;
    for (Column column : OrderColumns)
      orderValues_[column - UnitColumn] = std::string(TextAt(column));
    if (const CsvCell* unit = At(UnitColumn); unit && !unit->text.empty()) order.unit = unit->text;
    if (const CsvCell* title = At(TitleColumn)) order.title = title->text;
    if (const CsvCell* decimals = At(DecimalsColumn); decimals && !decimals->text.empty()) {
      places.decimals = decimals->offset;
      if (!fields_.Decimals(decimals->text, decimals->offset, order.decimals)) return false;
    }
    if (const CsvCell* kerf = At(KerfColumn); kerf && !kerf->text.empty()) {
      places.kerf = kerf->offset;
      Steps("kerf", *kerf, order.kerf);
    }
    if (const CsvCell* trim = At(TrimColumn); trim && !trim->text.empty()) {
      places.trim = trim->offset;
      Steps("trim", *trim, order.trim);
    }
    return true;
  }

  void SameOrderValues() {
    for (Column column : OrderColumns) {
      const CsvCell* cell = At(column);
      if (!cell || cell->text.empty()) continue;
      const std::string& first = orderValues_[column - UnitColumn];
      const std::string name(ColumnNames[column]);
      if (first.empty())
        fields_.Problem(cell->offset, "the order's " + name + " is given on its first row");
      else if (cell->text != first)
        fields_.Problem(cell->offset, name + " " + Quoted(cell->text) + " differs from " +
                                          Quoted(first) + " on the first row");
    }
  }

  // The columns that belong to the other kind of row are left empty.
  void NotFor(std::initializer_list<Column> columns, const char* row, const char* instead) {
    for (Column column : columns)
      if (const CsvCell* cell = At(column); cell && !cell->text.empty())
        fields_.Problem(cell->offset,
                        std::string(ColumnNames[column]) + " is not for a " + row + instead);
  }

  // The length cell of the row, which every row needs.
  const CsvCell* Length() {
    const CsvCell& length = *At(LengthColumn);
    if (!length.text.empty()) return &length;
    fields_.Problem(length.offset, "length is empty");
    return nullptr;
  }

  bool AddStock() {
    CutOrder& order = read_.order;
    OrderPlaces& places = read_.places;
    const CsvCell& item = *At(ItemColumn);
    if (order.stocks.size() == MaxOrderStocks) {
      fields_.Problem(item.offset,
                      "the order has more than " + std::to_string(MaxOrderStocks) + " stock kinds");
      return false;
    }
    if (places.stock.empty()) places.stockList = item.offset;
    NotFor({QuantityColumn}, "stock", "; its count is \"available\"");
    NotFor({ColourColumn}, "stock", "");
    OrderStock& stock = order.stocks.emplace_back();
    places.stock.push_back(item.offset);
    stock.label = TextAt(NameColumn);
    if (stock.label.empty())
      fields_.Problem(At(NameColumn)->offset,
                      "a stock's name is empty; a plan names its stock kinds");
    else if (!labels_.insert(stock.label).second)
      fields_.Problem(At(NameColumn)->offset, "a second stock is named " + Quoted(stock.label));
    const CsvCell* length = Length();
    places.stockLength.push_back(length ? length->offset : Nowhere);
    if (length) Steps("length", *length, stock.length);
    places.stockAvailable.push_back(Optional(AvailableColumn, stock.available));
    std::optional<int32_t> cost;
    places.stockCost.push_back(Optional(CostColumn, cost));
    if (cost) stock.cost = *cost;
    return true;
  }

  bool AddPart() {
    CutOrder& order = read_.order;
    OrderPlaces& places = read_.places;
    const CsvCell& item = *At(ItemColumn);
    if (order.parts.size() == MaxOrderParts) {
      fields_.Problem(item.offset,
                      "the order has more than " + std::to_string(MaxOrderParts) + " parts");
      return false;
    }
    if (places.part.empty()) places.partList = item.offset;
    NotFor({AvailableColumn, CostColumn}, "part", "");
    OrderPart& part = order.parts.emplace_back();
    places.part.push_back(item.offset);
    part.name = TextAt(NameColumn);
    const CsvCell* length = Length();
    places.partLength.push_back(length ? length->offset : Nowhere);
    if (length) Steps("length", *length, part.length);
    const CsvCell& quantity = *At(QuantityColumn);
    places.partQuantity.push_back(quantity.offset);
    if (quantity.text.empty())
      fields_.Problem(quantity.offset, "quantity is empty");
    else
      fields_.Whole("quantity", quantity.text, quantity.offset, part.quantity);
    const CsvCell* colour = At(ColourColumn);
    places.partColour.push_back(colour ? colour->offset : Nowhere);
    if (colour && !colour->text.empty()) fields_.Colour(colour->text, colour->offset, part.rgb);
    return true;
  }

  // A whole number in a column that may be left out or empty; returns its place.
  size_t Optional(Column column, std::optional<int32_t>& into) {
    const CsvCell* cell = At(column);
    if (!cell || cell->text.empty()) return Nowhere;
    int32_t value = 0;
    const size_t before = read_.problems.size();
    fields_.Whole(ColumnNames[column], cell->text, cell->offset, value);
    if (read_.problems.size() == before) into = value;
    return cell->offset;
  }

  void Steps(std::string_view field, const CsvCell& cell, int32_t& into) {
    const ReadNumber read = ReadSteps(cell.text, read_.order.decimals, read_.order.unit);
    if (read.error.empty())
      into = read.value;
    else
      fields_.Problem(cell.offset, std::string(field) + " " + read.error);
  }

  std::string_view text_;
  OrderRead read_;
  FieldReader fields_;
  std::span<const CsvCell> cells_;
  bool header_ = false;
  size_t headerOffset_ = 0;
  size_t headerColumns_ = 0;
  // The header's cell index of each column; -1 for a column it does not name.
  std::array<int, ColumnCount> columns_;
  bool firstRowRead_ = false;
  std::array<std::string, OrderColumns.size()> orderValues_;
  std::unordered_set<std::string> labels_;
};

} // namespace

OrderRead ReadCsvOrder(std::string_view text) {
  return Reader(text).Read();
}

} // namespace RodDisplay
