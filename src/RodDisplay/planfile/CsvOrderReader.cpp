/*
 * Turns CSV text into an OrderRead in one pass over its rows. The splitter's cells are matched to
 * named columns by a table, and their values are parsed by a field reader that reports into the
 * result's own problem list. The first row is taken as the header, and the first row the table
 * accepts after it also supplies the order's own values, so the decimals are settled before a
 * length is parsed. Stock and part rows then append to the order and, in step, to parallel lists
 * of text offsets. Most bad values are reported and passed over; a faulty header, unreadable
 * decimals or a full list ends the reading.
 */
#include <RodDisplay/planfile/CsvOrderReader.h>

#include <RodDisplay/planfile/CsvTable.h>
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
// Indexed by Column, so the names must keep the enumerators' order. A name left out would still
// compile and leave an empty name at the end.
constexpr std::array<std::string_view, ColumnCount> ColumnNames{
    "item",   "name", "length",   "quantity", "available", "cost",
    "colour", "unit", "decimals", "kerf",     "trim",      "title"};

class Reader {
public:
  explicit Reader(std::string_view text)
      : text_(text), fields_(read_.problems),
        table_(ColumnNames, RequiredColumns,
               {UnitColumn, DecimalsColumn, KerfColumn, TrimColumn, TitleColumn}, "the order's") {}

  // Good for one call, since the result is moved out of the reader.
  OrderRead Read() {
    CsvRows rows(text_);
    while (rows.Next())
      if (!(header_ ? Row(rows.Cells()) : Header(rows.Cells()))) break;
    if (rows.Problem()) read_.problems.push_back(*rows.Problem());
    // Reached with no header when the text yields no row at all; a problem from the splitter
    // already explains that, so this one is then held back.
    if (!header_ && read_.problems.empty()) fields_.Problem(0, "the file has no header row");
    // An order without stock rows still gets a place for its stock list, the header's; otherwise
    // AddStock has set it to the first stock row.
    if (read_.places.stock.empty()) read_.places.stockList = table_.HeaderOffset();
    if (read_.places.part.empty()) read_.places.partList = table_.HeaderOffset();
    return std::move(read_);
  }

private:
  bool Header(std::span<const CsvCell> cells) {
    header_ = true;
    table_.Header(cells, fields_);
    // Nothing is reported before the header is read, so a problem found here comes from the header
    // itself.
    return read_.problems.empty();
  }

  // Returns false only to end the reading, on unreadable decimals or a full list; a row with other
  // faults returns true, so one pass gathers the problems of many rows.
  bool Row(std::span<const CsvCell> cells) {
    if (!table_.Row(cells, fields_)) return true;
    if (!firstRowRead_) {
      firstRowRead_ = true;
      // Lengths cannot be read without the decimals.
      if (!FirstRow()) return false;
    } else {
      table_.CheckOwnValues(fields_);
    }
    const CsvCell& item = *table_.At(ItemColumn);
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
    // The values kept here are what CheckOwnValues holds the later rows against.
    table_.KeepOwnValues();
    if (const CsvCell* unit = table_.At(UnitColumn); unit && !unit->text.empty())
      order.unit = unit->text;
    if (const CsvCell* title = table_.At(TitleColumn)) order.title = title->text;
    if (const CsvCell* decimals = table_.At(DecimalsColumn); decimals && !decimals->text.empty()) {
      // The place is noted before parsing, so it is there even when the value does not read.
      places.decimals = decimals->offset;
      if (!fields_.Decimals(decimals->text, decimals->offset, order.decimals)) return false;
    }
    if (const CsvCell* kerf = table_.At(KerfColumn); kerf && !kerf->text.empty()) {
      places.kerf = kerf->offset;
      Steps("kerf", *kerf, order.kerf);
    }
    if (const CsvCell* trim = table_.At(TrimColumn); trim && !trim->text.empty()) {
      places.trim = trim->offset;
      Steps("trim", *trim, order.trim);
    }
    return true;
  }

  // The columns that belong to the other kind of row are left empty.
  void NotFor(std::initializer_list<Column> columns, const char* row, const char* instead) {
    for (Column column : columns)
      if (const CsvCell* cell = table_.At(column); cell && !cell->text.empty())
        fields_.Problem(cell->offset,
                        std::string(table_.Name(column)) + " is not for a " + row + instead);
  }

  // The length cell of the row, which every row needs.
  const CsvCell* Length() {
    const CsvCell& length = *table_.At(LengthColumn);
    if (!length.text.empty()) return &length;
    fields_.Problem(length.offset, "length is empty");
    return nullptr;
  }

  bool AddStock() {
    CutOrder& order = read_.order;
    OrderPlaces& places = read_.places;
    const CsvCell& item = *table_.At(ItemColumn);
    // Checked before anything is appended: a row that brings the count to exactly the limit is
    // taken, and the next one is refused.
    if (order.stocks.size() == MaxOrderStocks) {
      fields_.Problem(item.offset,
                      "the order has more than " + std::to_string(MaxOrderStocks) + " stock kinds");
      return false;
    }
    if (places.stock.empty()) places.stockList = item.offset;
    NotFor({QuantityColumn}, "stock", "; its count is \"available\"");
    NotFor({ColourColumn}, "stock", "");
    // From here the row stays in the order whatever else is wrong with it, and each list of places
    // gets one entry, Nowhere if need be, so that index i means the same stock in all of them. Two
    // rows named "A" give two stocks and one problem.
    OrderStock& stock = order.stocks.emplace_back();
    places.stock.push_back(item.offset);
    stock.label = table_.TextAt(NameColumn);
    if (stock.label.empty())
      fields_.Problem(table_.At(NameColumn)->offset,
                      "a stock's name is empty; a plan names its stock kinds");
    else if (!labels_.insert(stock.label).second)
      fields_.Problem(table_.At(NameColumn)->offset,
                      "a second stock is named " + Quoted(stock.label));
    const CsvCell* length = Length();
    places.stockLength.push_back(length ? length->offset : Nowhere);
    if (length) Steps("length", *length, stock.length);
    places.stockAvailable.push_back(Optional(AvailableColumn, stock.available));
    // Read through an optional so that an absent or unreadable cost leaves the stock's default as
    // it was.
    std::optional<int32_t> cost;
    places.stockCost.push_back(Optional(CostColumn, cost));
    if (cost) stock.cost = *cost;
    return true;
  }

  bool AddPart() {
    CutOrder& order = read_.order;
    OrderPlaces& places = read_.places;
    const CsvCell& item = *table_.At(ItemColumn);
    if (order.parts.size() == MaxOrderParts) {
      fields_.Problem(item.offset,
                      "the order has more than " + std::to_string(MaxOrderParts) + " parts");
      return false;
    }
    if (places.part.empty()) places.partList = item.offset;
    NotFor({AvailableColumn, CostColumn}, "part", "");
    OrderPart& part = order.parts.emplace_back();
    places.part.push_back(item.offset);
    // Unlike a stock's label, a part's name may be empty or repeated.
    part.name = table_.TextAt(NameColumn);
    const CsvCell* length = Length();
    places.partLength.push_back(length ? length->offset : Nowhere);
    if (length) Steps("length", *length, part.length);
    const CsvCell& quantity = *table_.At(QuantityColumn);
    places.partQuantity.push_back(quantity.offset);
    if (quantity.text.empty())
      fields_.Problem(quantity.offset, "quantity is empty");
    else
      fields_.Whole("quantity", quantity.text, quantity.offset, part.quantity);
    const CsvCell* colour = table_.At(ColourColumn);
    // An empty colour cell still has its place recorded; Nowhere means the header has no such
    // column.
    places.partColour.push_back(colour ? colour->offset : Nowhere);
    if (colour && !colour->text.empty()) fields_.Colour(colour->text, colour->offset, part.rgb);
    return true;
  }

  // A whole number in a column that may be left out or empty; returns its place.
  size_t Optional(Column column, std::optional<int32_t>& into) {
    const CsvCell* cell = table_.At(column);
    if (!cell || cell->text.empty()) return Nowhere;
    int32_t value = 0;
    // On a value that does not read, `into` is left alone but the cell's offset is still returned.
    if (fields_.Whole(table_.Name(column), cell->text, cell->offset, value)) into = value;
    return cell->offset;
  }

  void Steps(std::string_view field, const CsvCell& cell, int32_t& into) {
    fields_.Steps(field, cell.text, cell.offset, read_.order, into);
  }

  std::string_view text_;
  // Must be declared before fields_, which is constructed from its problem list.
  OrderRead read_;
  FieldReader fields_;
  CsvTable table_;
  bool header_ = false;
  bool firstRowRead_ = false;
  // The labels of the stocks so far, to find a repeated one; empty labels are not entered.
  std::unordered_set<std::string> labels_;
};

} // namespace

OrderRead ReadCsvOrder(std::string_view text) {
  return Reader(text).Read();
}

} // namespace RodDisplay
