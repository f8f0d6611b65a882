#include <RodDisplay/planfile/JsonPlanReader.h>

#include <RodDisplay/planfile/JsonScan.h>
#include <RodDisplay/planfile/PlanFields.h>
#include <RodDisplay/planfile/PlanNumber.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <iterator>
#include <string>
#include <unordered_map>

namespace RodDisplay {

namespace {

const char* KindName(JsonKind kind) {
  switch (kind) {
  case JsonKind::BeginObject:
    return "an object";
  case JsonKind::BeginArray:
    return "an array";
  case JsonKind::String:
    return "a string";
  case JsonKind::Number:
    return "a number";
  case JsonKind::True:
  case JsonKind::False:
    return "true or false";
  case JsonKind::Null:
    return "null";
  default:
    return "nothing";
  }
}

// The objects of a plan, each with the fields it may hold: a field's place among its object's
// fields is its bit in the object's set of fields seen.
enum class Object { Plan, Stock, Pattern, Piece };

enum class Field {
  Title,
  Unit,
  Decimals,
  Kerf,
  Trim,
  Stocks,
  Patterns,
  StockLabel,
  StockLength,
  StockAvailable,
  PatternStock,
  PatternRepeat,
  PatternPieces,
  PieceLength,
  PiecePart,
  PieceColour,
};

struct FieldName {
  Object object;
  std::string_view name;
  JsonKind kind;
  Field field;
};

constexpr std::array<FieldName, 16> Fields{{
    {Object::Plan, "title", JsonKind::String, Field::Title},
    {Object::Plan, "unit", JsonKind::String, Field::Unit},
    {Object::Plan, "decimals", JsonKind::Number, Field::Decimals},
    {Object::Plan, "kerf", JsonKind::Number, Field::Kerf},
    {Object::Plan, "trim", JsonKind::Number, Field::Trim},
    {Object::Plan, "stocks", JsonKind::BeginArray, Field::Stocks},
    {Object::Plan, "patterns", JsonKind::BeginArray, Field::Patterns},
    {Object::Stock, "label", JsonKind::String, Field::StockLabel},
    {Object::Stock, "length", JsonKind::Number, Field::StockLength},
    {Object::Stock, "available", JsonKind::Number, Field::StockAvailable},
    {Object::Pattern, "stock", JsonKind::String, Field::PatternStock},
    {Object::Pattern, "repeat", JsonKind::Number, Field::PatternRepeat},
    {Object::Pattern, "pieces", JsonKind::BeginArray, Field::PatternPieces},
    {Object::Piece, "length", JsonKind::Number, Field::PieceLength},
    {Object::Piece, "part", JsonKind::String, Field::PiecePart},
    {Object::Piece, "colour", JsonKind::String, Field::PieceColour},
}};

constexpr bool InFieldOrder() {
  for (size_t i = 0; i < Fields.size(); ++i)
    if (Fields[i].field != Field(i)) return false;
  return true;
}
static_assert(InFieldOrder(), "Fields lists each field at its own place");

// The field of that name in the object, or nothing; `bit` is its place among the object's.
const FieldName* Find(Object object, std::string_view name, unsigned& bit) {
  bit = 0;
  for (const FieldName& field : Fields) {
    if (field.object != object) continue;
    if (field.name == name) return &field;
    ++bit;
  }
  return nullptr;
}

// An open object of the plan: which fields it has had, and where it began.
struct Open {
  Object object;
  size_t offset;
  unsigned seen = 0;
};

class Reader {
public:
  explicit Reader(std::string_view text) : text_(text), scan_(text), fields_(read_.problems) {}

  PlanRead Read() {
    const JsonToken first = scan_.Next();
    if (first.kind != JsonKind::BeginObject) {
      fields_.Problem(first.offset,
                      std::string("a plan is a JSON object, not ") + KindName(first.kind));
      return std::move(read_);
    }
    if (Scan(first)) Finish();
    return std::move(read_);
  }

private:
  // Reads the document's tokens in one loop; false when it had to stop early (a limit).
  bool Scan(const JsonToken& first) {
    open_.push_back({Object::Plan, first.offset});
    while (!open_.empty()) {
      const JsonToken token = scan_.Next();
      switch (token.kind) {
      case JsonKind::Key:
        if (!Member(token)) return false;
        break;
      case JsonKind::EndObject:
        Close(open_.back());
        open_.pop_back();
        break;
      case JsonKind::EndArray:
        // The list of stocks, patterns or pieces ends; its object carries on.
        break;
      case JsonKind::TooDeep:
        return TooDeep(token);
      case JsonKind::End:
        return true;
      default:
        // An element of a list of objects.
        if (!Element(token)) return false;
        break;
      }
    }
    return true;
  }

  bool TooDeep(const JsonToken& token) {
    fields_.Problem(token.offset, "the document nests deeper than " +
                                      std::to_string(JsonScan::MaxDepth) + " levels");
    return false;
  }

  // Passes over a value the plan does not take; false where it nests too deep to go on.
  bool Skip(const JsonToken& value) {
    const std::optional<size_t> deep = scan_.SkipValue(value);
    if (deep) TooDeep({JsonKind::TooDeep, *deep, {}});
    return !deep;
  }

  // Only the plan's two lists and a pattern's pieces hold elements: every other value is taken
  // with its key.
  bool Element(const JsonToken& token) {
    return ElementOf(open_.back().object == Object::Pattern ? Object::Piece : list_, token);
  }

  bool ElementOf(Object element, const JsonToken& token) {
    const char* what = element == Object::Stock     ? "a stock"
                       : element == Object::Pattern ? "a pattern"
                                                    : "a piece";
    if (token.kind != JsonKind::BeginObject) {
      fields_.Problem(token.offset,
                      std::string(what) + " is an object, not " + KindName(token.kind));
      return Skip(token);
    }
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    switch (element) {
    case Object::Stock:
      plan.stocks.emplace_back();
      places.stock.push_back(token.offset);
      places.stockLength.push_back(Nowhere);
      places.stockAvailable.push_back(Nowhere);
      stockLengths_.emplace_back();
      stockAvailable_.emplace_back();
      break;
    case Object::Pattern:
      if (plan.patterns.size() == MaxPatterns) {
        fields_.Problem(token.offset,
                        "the plan has more than " + std::to_string(MaxPatterns) + " patterns");
        return false;
      }
      plan.patterns.emplace_back();
      places.pattern.push_back(token.offset);
      places.patternStock.push_back(Nowhere);
      places.patternRepeat.push_back(Nowhere);
      places.firstPiece.push_back(places.pieceLength.size());
      patternStocks_.emplace_back();
      break;
    default: {
      if (pieces_.size() == MaxPiecesPerPattern) {
        fields_.Problem(token.offset, "pattern " + std::to_string(plan.patterns.size()) +
                                          " has more than " + std::to_string(MaxPiecesPerPattern) +
                                          " pieces");
        return false;
      }
      pieces_.emplace_back();
      places.pieceLength.push_back(Nowhere);
      break;
    }
    }
    open_.push_back({element, token.offset});
    return true;
  }

  // A key and its value in the open object.
  bool Member(const JsonToken& key) {
    std::string decoded;
    const std::string_view name = TextOf(key, decoded);
    const JsonToken value = scan_.Next();
    if (value.kind == JsonKind::TooDeep) return TooDeep(value);
    Open& open = open_.back();
    unsigned bit = 0;
    const FieldName* field = Find(open.object, name, bit);
    if (!field) {
      fields_.Problem(key.offset, "unknown field " + Quoted(name) + In(open.object));
      return Skip(value);
    }
    if (open.seen & (1u << bit)) {
      fields_.Problem(key.offset, Quoted(name) + " is given twice" + In(open.object));
      return Skip(value);
    }
    open.seen |= 1u << bit;
    // A pattern that names its stock wrongly is not also one that names none.
    if (field->field == Field::PatternStock) read_.places.patternStock.back() = value.offset;
    if (value.kind != field->kind) {
      fields_.Problem(value.offset, Quoted(name) + " is " + KindName(field->kind) + ", not " +
                                        KindName(value.kind));
      return Skip(value);
    }
    Store(field->field, value);
    return true;
  }

  static std::string In(Object object) {
    switch (object) {
    case Object::Plan:
      return " in the plan";
    case Object::Stock:
      return " in a stock";
    case Object::Pattern:
      return " in a pattern";
    default:
      return " in a piece";
    }
  }

  // A field's value: strings are read now, numbers once the decimals are known; the tokens up
  // to an array's end are its elements.
  void Store(Field field, const JsonToken& value) {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    switch (field) {
    case Field::Title:
      plan.title = Text(value);
      break;
    case Field::Unit:
      plan.unit = Text(value);
      break;
    case Field::Decimals:
      places.decimals = value.offset;
      decimals_ = value.text;
      break;
    case Field::Kerf:
      places.kerf = value.offset;
      kerf_ = value.text;
      break;
    case Field::Trim:
      places.trim = value.offset;
      trim_ = value.text;
      break;
    case Field::Stocks:
      list_ = Object::Stock;
      break;
    case Field::Patterns:
      list_ = Object::Pattern;
      places.patternList = value.offset;
      break;
    case Field::StockLabel:
      plan.stocks.back().label = Text(value);
      break;
    case Field::StockLength:
      places.stockLength.back() = value.offset;
      stockLengths_.back() = value.text;
      break;
    case Field::StockAvailable:
      places.stockAvailable.back() = value.offset;
      stockAvailable_.back() = value.text;
      break;
    case Field::PatternStock:
      patternStocks_.back() = value;
      break;
    case Field::PatternRepeat:
      places.patternRepeat.back() = value.offset;
      break;
    case Field::PatternPieces:
      break;
    case Field::PieceLength:
      places.pieceLength.back() = value.offset;
      break;
    case Field::PiecePart:
      pieces_.back().part = Text(value);
      break;
    case Field::PieceColour:
      fields_.Colour(Text(value), value.offset, pieces_.back().rgb);
      break;
    }
  }

  // An object ends: what it must hold.
  void Close(const Open& open) {
    auto require = [&](Field field, const char* what) {
      unsigned bit = 0;
      const std::string_view name = Fields[size_t(field)].name;
      Find(open.object, name, bit);
      if (!(open.seen & (1u << bit)))
        fields_.Problem(open.offset, std::string(what) + " has no \"" + std::string(name) + "\"");
    };
    switch (open.object) {
    case Object::Plan:
      require(Field::Stocks, "the plan");
      require(Field::Patterns, "the plan");
      break;
    case Object::Stock:
      require(Field::StockLabel, "a stock");
      require(Field::StockLength, "a stock");
      break;
    case Object::Pattern:
      require(Field::PatternPieces, "a pattern");
      // Gathered while the pattern was open, the pieces take one allocation of their size.
      read_.plan.patterns.back().pieces.assign(std::make_move_iterator(pieces_.begin()),
                                               std::make_move_iterator(pieces_.end()));
      pieces_.clear();
      break;
    case Object::Piece:
      require(Field::PieceLength, "a piece");
      break;
    }
  }

  // The numbers, read in the plan's decimals, and each pattern's stock found by its label.
  void Finish() {
    CutPlan& plan = read_.plan;
    const PlanPlaces& places = read_.places;
    if (!decimals_.empty() && !fields_.Decimals(decimals_, places.decimals, plan.decimals)) return;
    if (!kerf_.empty()) fields_.Steps("kerf", kerf_, places.kerf, plan, plan.kerf);
    if (!trim_.empty()) fields_.Steps("trim", trim_, places.trim, plan, plan.trim);
    std::unordered_map<std::string, size_t> labels;
    for (size_t s = 0; s < plan.stocks.size(); ++s) {
      StockKind& stock = plan.stocks[s];
      if (!stockLengths_[s].empty())
        fields_.Steps("length", stockLengths_[s], places.stockLength[s], plan, stock.length);
      if (!stockAvailable_[s].empty()) {
        int32_t available = 0;
        const size_t before = read_.problems.size();
        fields_.Whole("available", stockAvailable_[s], places.stockAvailable[s], available);
        if (read_.problems.size() == before) stock.available = available;
      }
      if (!labels.emplace(stock.label, s).second)
        fields_.Problem(places.stock[s], "a second stock is labelled \"" + stock.label + "\"");
    }
    for (size_t i = 0; i < plan.patterns.size(); ++i) {
      PlanPattern& pattern = plan.patterns[i];
      const JsonToken& stock = patternStocks_[i];
      if (places.patternStock[i] == Nowhere) {
        if (plan.stocks.size() != 1)
          fields_.Problem(places.pattern[i], "a pattern names its \"stock\" when the plan has " +
                                                 std::to_string(plan.stocks.size()) +
                                                 " stock kinds");
      } else if (stock.text.empty()) {
        // Named by a value of another type, which has its own message.
      } else if (const auto found = labels.find(Text(stock)); found != labels.end()) {
        pattern.stock = found->second;
      } else {
        fields_.Problem(stock.offset, "no stock is labelled \"" + Text(stock) + "\"");
      }
      if (places.patternRepeat[i] != Nowhere)
        fields_.Whole("repeat", NumberAt(places.patternRepeat[i]), places.patternRepeat[i],
                      pattern.repeat);
      const size_t first = places.firstPiece[i];
      for (size_t k = 0; k < pattern.pieces.size(); ++k)
        if (const size_t at = places.pieceLength[first + k]; at != Nowhere)
          fields_.Steps("length", NumberAt(at), at, plan, pattern.pieces[k].length);
    }
  }

  // The number that begins at the offset, as written: the many repeats and piece lengths are kept
  // as offsets alone.
  std::string_view NumberAt(size_t offset) const {
    const size_t end = text_.find_first_of(" \t\r\n,]}", offset);
    return text_.substr(offset, (end == std::string_view::npos ? text_.size() : end) - offset);
  }

  // A key's or string's text: its bytes between the quotes, or Qt's reading of its escapes
  // (kept in `decoded`).
  static std::string_view TextOf(const JsonToken& token, std::string& decoded) {
    if (!HasEscape(token)) return PlainText(token);
    decoded = Text(token);
    return decoded;
  }

  static std::string Text(const JsonToken& token) {
    if (!HasEscape(token)) return std::string(PlainText(token));
    const QByteArray wrapped =
        "[" + QByteArray(token.text.data(), qsizetype(token.text.size())) + "]";
    return QJsonDocument::fromJson(wrapped).array().at(0).toString().toStdString();
  }

  std::string_view text_;
  JsonScan scan_;
  PlanRead read_;
  FieldReader fields_;
  std::vector<Open> open_;
  // The pieces of the pattern now open.
  std::vector<PlanPiece> pieces_;
  // The kind of the plan's list now open (stocks or patterns).
  Object list_ = Object::Pattern;
  // Numbers as written, read once the decimals are known; empty where the field is left out.
  std::string_view decimals_, kerf_, trim_;
  std::vector<std::string_view> stockLengths_, stockAvailable_;
  std::vector<JsonToken> patternStocks_;
};

} // namespace

PlanRead ReadJsonPlan(std::string_view text) {
  QJsonParseError error;
  QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), qsizetype(text.size())), &error);
  if (error.error != QJsonParseError::NoError) {
    PlanRead read;
    // Qt's offset lies just past the byte at which it stopped.
    const size_t offset = error.offset > 0 ? size_t(error.offset) - 1 : 0;
    read.problems.push_back({offset, error.errorString().toStdString()});
    return read;
  }
  return Reader(text).Read();
}

} // namespace RodDisplay
