/*
 * Turns the JSON text of a cutting plan into a PlanRead: the plan itself, the byte offsets its
 * values came from, and the problems found. Qt first parses the whole text, just to settle whether
 * it is well formed; a Reader then walks the tokens once, with a stack of open objects. Strings go
 * into the plan during that walk, while numbers are kept as views of the text and converted in
 * Finish, when the decimals and the stock labels are known. Most problems do not stop the walk, so
 * one run can list several.
 */
#include "JsonPlanReader.h"

#include "JsonScan.h"
#include "PlanFields.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <array>
#include <string>
#include <unordered_map>

namespace RodPlan {

namespace {

using RodDisplay::CutPlan;
using RodDisplay::PlanPattern;
using RodDisplay::PlanPiece;
using RodDisplay::StockKind;

// Words for a token's kind that fit after "is" and "not", as in "kerf" is a number, not a string.
// Kinds that cannot begin a value fall to "nothing".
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

// The objects of a plan, each with the fields it may hold; a field's index is its bit in the
// object's set of fields seen.
enum class Object { Plan, Stock, Pattern, Piece };

// A field's name and the kind its value's first token must have; a list is therefore BeginArray.
struct Field {
  std::string_view name;
  JsonKind kind;
};

// A field added here also needs its branch in Store, which goes by name: without one its value
// would be accepted and dropped. A new list would need Member's choice of list_ extended too.
constexpr std::array<Field, 7> PlanFields{{{"title", JsonKind::String},
                                           {"unit", JsonKind::String},
                                           {"decimals", JsonKind::Number},
                                           {"kerf", JsonKind::Number},
                                           {"trim", JsonKind::Number},
                                           {"stocks", JsonKind::BeginArray},
                                           {"patterns", JsonKind::BeginArray}}};
constexpr std::array<Field, 3> StockFields{
    {{"label", JsonKind::String}, {"length", JsonKind::Number}, {"available", JsonKind::Number}}};
constexpr std::array<Field, 3> PatternFields{
    {{"stock", JsonKind::String}, {"repeat", JsonKind::Number}, {"pieces", JsonKind::BeginArray}}};
constexpr std::array<Field, 3> PieceFields{
    {{"length", JsonKind::Number}, {"part", JsonKind::String}, {"colour", JsonKind::String}}};

// The field's place in its table, or -1 for an unknown name. Callers must rule out -1 before they
// shift by the result.
template <size_t N> int FieldIndex(const std::array<Field, N>& fields, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (fields[i].name == name) return static_cast<int>(i);
  return -1;
}

// An open object of the plan: which fields it has had, and where it began.
struct Open {
  Object object;
  size_t offset;
  // One bit per field index: a plan that has had "title" (0) and "stocks" (5) holds 1 + 32 = 33,
  // so Close finds bit 6, "patterns", missing.
  unsigned seen = 0;
};

// Serves for one Read, which moves the result out. The text must stay in place until then, since
// the stored numbers and stock tokens point into it.
class Reader {
public:
  explicit Reader(std::string_view text) : scan_(text), fields_(read_.problems) {}

  PlanRead Read() {
    const JsonToken first = scan_.Next();
    if (first.kind != JsonKind::BeginObject) {
      fields_.Problem(first.offset,
                      std::string("a plan is a JSON object, not ") + KindName(first.kind));
      return std::move(read_);
    }
    // After a limit the last object is half read, so Finish is left out and the numbers stay
    // unconverted; the problem already recorded tells why. Other problems do not prevent Finish.
    if (Scan(first)) Finish();
    return std::move(read_);
  }

private:
  // Reads the document's tokens in one loop; false when it had to stop early (a limit).
  bool Scan(const JsonToken& first) {
    // Read has already taken the plan's opening brace, so its entry is pushed by hand. The loop
    // ends when the matching brace pops it.
    open_.push_back({Object::Plan, first.offset});
    while (!open_.empty()) {
      const JsonToken token = scan_.Next();
      switch (token.kind) {
      case JsonKind::Key:
        if (!Member(token)) return false;
        break;
      case JsonKind::EndObject:
        // Close works on a reference into the stack, so it has to come before the pop.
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

  // Returns false so that a caller can pass the result straight on and end the scan.
  bool TooDeep(const JsonToken& token) {
    fields_.Problem(token.offset, "the document nests deeper than " +
                                      std::to_string(JsonScan::MaxDepth) + " levels");
    return false;
  }

  // Passes over a value the plan does not take; false where it nests too deep to go on.
  bool Skip(const JsonToken& value) {
    // The rest of a refused object or array must be consumed here; otherwise Scan would take its
    // inner keys for fields of the object still open.
    const std::optional<size_t> deep = scan_.SkipValue(value);
    if (deep) TooDeep({JsonKind::TooDeep, *deep, {}});
    return !deep;
  }

  // Only the plan's two lists and a pattern's pieces hold elements: every other value is taken
  // with its key.
  bool Element(const JsonToken& token) {
    return ElementOf(open_.back().object == Object::Pattern ? Object::Piece : list_, token);
  }

  // Appends an empty entry to the plan and one to each list that runs beside it, then opens the
  // object so that the keys that follow fill the last entry. Nowhere marks a field not met yet.
  // False means a limit was reached and the scan must end.
  bool ElementOf(Object element, const JsonToken& token) {
    const char* what = element == Object::Stock     ? "a stock"
                       : element == Object::Pattern ? "a pattern"
                                                    : "a piece";
    // A refused element gets no entry, so the indexes count just the elements that are objects.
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
      // Tested before the append: exactly MaxPatterns patterns are accepted, and the next one ends
      // the reading.
      if (plan.patterns.size() == MaxPatterns) {
        fields_.Problem(token.offset,
                        "the plan has more than " + std::to_string(MaxPatterns) + " patterns");
        return false;
      }
      plan.patterns.emplace_back();
      places.pattern.push_back(token.offset);
      places.patternStock.push_back(Nowhere);
      places.patternRepeat.push_back(Nowhere);
      // Pieces of all patterns share one flat list. If the first pattern has 3 pieces and the
      // second 2, their firstPiece values are 0 and 3, and the second pattern's last piece is at 3
      // + 1 = 4.
      places.firstPiece.push_back(places.pieceLength.size());
      patternStocks_.emplace_back();
      patternRepeats_.emplace_back();
      break;
    default: {
      PlanPattern& pattern = plan.patterns.back();
      // The open pattern is the last one, so the size of the list is also its number counted from
      // 1 in the message.
      if (pattern.pieces.size() == MaxPiecesPerPattern) {
        fields_.Problem(token.offset, "pattern " + std::to_string(plan.patterns.size()) +
                                          " has more than " + std::to_string(MaxPiecesPerPattern) +
                                          " pieces");
        return false;
      }
      pattern.pieces.emplace_back();
      places.pieceLength.push_back(Nowhere);
      pieceLengths_.emplace_back();
      break;
    }
    }
    open_.push_back({element, token.offset});
    return true;
  }

  // A key and its value in the open object.
  bool Member(const JsonToken& key) {
    const std::string name = Text(key);
    const JsonToken value = scan_.Next();
    if (value.kind == JsonKind::TooDeep) return TooDeep(value);
    Open& open = open_.back();
    const int index = open.object == Object::Plan      ? FieldIndex(PlanFields, name)
                      : open.object == Object::Stock   ? FieldIndex(StockFields, name)
                      : open.object == Object::Pattern ? FieldIndex(PatternFields, name)
                                                       : FieldIndex(PieceFields, name);
    if (index < 0) {
      fields_.Problem(key.offset, "unknown field \"" + name + "\"" + In(open.object));
      return Skip(value);
    }
    // The first value stands: with "kerf" given as 3 and then as 4, the 4 is reported and passed
    // over.
    if (open.seen & (1u << index)) {
      fields_.Problem(key.offset, "\"" + name + "\" is given twice" + In(open.object));
      return Skip(value);
    }
    // Set before the kind is checked, so a "length" given as a string is reported for its kind and
    // not also as missing.
    open.seen |= 1u << index;
    // A pattern that names its stock wrongly is not also one that names none.
    if (open.object == Object::Pattern && name == "stock")
      read_.places.patternStock.back() = value.offset;
    const JsonKind expected = open.object == Object::Plan      ? PlanFields[index].kind
                              : open.object == Object::Stock   ? StockFields[index].kind
                              : open.object == Object::Pattern ? PatternFields[index].kind
                                                               : PieceFields[index].kind;
    // A null is refused like any other wrong kind; it does not count as leaving the field out.
    if (value.kind != expected) {
      fields_.Problem(value.offset, "\"" + name + "\" is " + KindName(expected) + ", not " +
                                        KindName(value.kind));
      return Skip(value);
    }
    if (expected == JsonKind::BeginArray) {
      // The tokens up to the array's end are its elements.
      list_ = name == "stocks" ? Object::Stock : Object::Pattern;
      if (name == "patterns") read_.places.patternList = value.offset;
      return true;
    }
    Store(open.object, name, value);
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

  // A scalar field: strings are read now; numbers once the decimals are known.
  void Store(Object object, const std::string& name, const JsonToken& value) {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    switch (object) {
    case Object::Plan:
      if (name == "title") plan.title = Text(value);
      if (name == "unit") plan.unit = Text(value);
      // Keys may come in any order, so "kerf" can stand before "decimals". That is why the numbers
      // are set aside here as text.
      if (name == "decimals") {
        places.decimals = value.offset;
        decimals_ = value.text;
      }
      if (name == "kerf") {
        places.kerf = value.offset;
        kerf_ = value.text;
      }
      if (name == "trim") {
        places.trim = value.offset;
        trim_ = value.text;
      }
      break;
    case Object::Stock:
      if (name == "label") plan.stocks.back().label = Text(value);
      if (name == "length") {
        places.stockLength.back() = value.offset;
        stockLengths_.back() = value.text;
      }
      if (name == "available") {
        places.stockAvailable.back() = value.offset;
        stockAvailable_.back() = value.text;
      }
      break;
    case Object::Pattern:
      // The whole token is kept, because Finish needs both its text, with any escapes, and its
      // offset for a message.
      if (name == "stock") {
        places.patternStock.back() = value.offset;
        patternStocks_.back() = value;
      }
      if (name == "repeat") {
        places.patternRepeat.back() = value.offset;
        patternRepeats_.back() = value.text;
      }
      break;
    case Object::Piece:
      if (name == "part") plan.patterns.back().pieces.back().part = Text(value);
      if (name == "length") {
        places.pieceLength.back() = value.offset;
        pieceLengths_.back() = value.text;
      }
      if (name == "colour")
        fields_.Colour(Text(value), value.offset, plan.patterns.back().pieces.back().rgb);
      break;
    }
  }

  // An object ends: what it must hold.
  void Close(const Open& open) {
    // Asks whether the key was there, not what it held: an empty "stocks" list passes.
    auto require = [&](int index, std::string_view name, const char* what) {
      if (!(open.seen & (1u << index)))
        fields_.Problem(open.offset, std::string(what) + " has no \"" + std::string(name) + "\"");
    };
    switch (open.object) {
    case Object::Plan:
      require(FieldIndex(PlanFields, "stocks"), "stocks", "the plan");
      require(FieldIndex(PlanFields, "patterns"), "patterns", "the plan");
      break;
    case Object::Stock:
      require(FieldIndex(StockFields, "label"), "label", "a stock");
      require(FieldIndex(StockFields, "length"), "length", "a stock");
      break;
    // A missing "stock" is not reported here, since it is allowed when the plan has one stock
    // kind, and the stocks may come after the patterns in the text.
    case Object::Pattern:
      require(FieldIndex(PatternFields, "pieces"), "pieces", "a pattern");
      break;
    case Object::Piece:
      require(FieldIndex(PieceFields, "length"), "length", "a piece");
      break;
    }
  }

  // The numbers, read in the plan's decimals, and each pattern's stock found by its label.
  void Finish() {
    CutPlan& plan = read_.plan;
    const PlanPlaces& places = read_.places;
    // The other lengths are read in these decimals, so if they are refused nothing further is
    // converted or checked. If they are left out, plan.decimals keeps its initial value.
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
        // An unchanged problem count shows that the number was accepted. A refused one leaves
        // stock.available as it was, rather than set to 0.
        const size_t before = read_.problems.size();
        fields_.Whole("available", stockAvailable_[s], places.stockAvailable[s], available);
        if (read_.problems.size() == before) stock.available = available;
      }
      // emplace keeps the first stock under a label, so patterns naming a repeated label are tied
      // to the earlier one.
      if (!labels.emplace(stock.label, s).second)
        fields_.Problem(places.stock[s], "a second stock is labelled \"" + stock.label + "\"");
    }
    for (size_t i = 0; i < plan.patterns.size(); ++i) {
      PlanPattern& pattern = plan.patterns[i];
      const JsonToken& stock = patternStocks_[i];
      // With exactly one stock kind, a pattern without "stock" keeps its initial stock index; with
      // none or several it is a problem. A label of "" does not count as empty further down, as
      // the token's text includes its two quotes.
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
      if (!patternRepeats_[i].empty())
        fields_.Whole("repeat", patternRepeats_[i], places.patternRepeat[i], pattern.repeat);
      // Leads from the pattern's own piece k to its entry in the flat lists, at first + k.
      const size_t first = places.firstPiece[i];
      for (size_t k = 0; k < pattern.pieces.size(); ++k)
        if (!pieceLengths_[first + k].empty())
          fields_.Steps("length", pieceLengths_[first + k], places.pieceLength[first + k], plan,
                        pattern.pieces[k].length);
    }
  }

  // A key's or string's text: its bytes between the quotes, or Qt's reading of its escapes.
  static std::string Text(const JsonToken& token) {
    if (!HasEscape(token)) return std::string(PlainText(token));
    const QByteArray wrapped =
        "[" + QByteArray(token.text.data(), qsizetype(token.text.size())) + "]";
    return QJsonDocument::fromJson(wrapped).array().at(0).toString().toStdString();
  }

  JsonScan scan_;
  // Must be declared before fields_, which is constructed with its list of problems.
  PlanRead read_;
  FieldReader fields_;
  // The innermost open object is last. It holds three at most: plan, pattern, piece.
  std::vector<Open> open_;
  // The kind of the plan's list now open (stocks or patterns).
  Object list_ = Object::Pattern;
  // Numbers as written, read once the decimals are known; empty where the field is left out.
  std::string_view decimals_, kerf_, trim_;
  // Each runs in step with its offsets in read_.places; pieceLengths_ is flat across the patterns.
  std::vector<std::string_view> stockLengths_, stockAvailable_, patternRepeats_, pieceLengths_;
  // One per pattern; a token with empty text means no string was given.
  std::vector<JsonToken> patternStocks_;
};

} // namespace

// The text is not copied for Qt's parse, so it must outlive the call.
PlanRead ReadJsonPlan(std::string_view text) {
  QJsonParseError error;
  QJsonDocument::fromJson(QByteArray::fromRawData(text.data(), qsizetype(text.size())), &error);
  // A syntax error is the sole problem returned, with an empty plan. An offset of 12 becomes 11,
  // while 0 stays 0 because subtracting would wrap round.
  if (error.error != QJsonParseError::NoError) {
    PlanRead read;
    // Qt's offset lies just past the byte at which it stopped.
    const size_t offset = error.offset > 0 ? size_t(error.offset) - 1 : 0;
    read.problems.push_back({offset, error.errorString().toStdString()});
    return read;
  }
  return Reader(text).Read();
}

} // namespace RodPlan
