#include <RodDisplay/planfile/JsonPlanReader.h>

#include <RodDisplay/planfile/JsonScan.h>
#include <RodDisplay/planfile/PlanFields.h>
#include <RodDisplay/planfile/PlanNumber.h>

#include <array>
#include <iterator>
#include <string>
#include <unordered_map>

namespace RodDisplay {

namespace {

// The objects of a plan, each with the fields it may hold: a field's place among its object's
// fields is its bit in the object's set of fields seen.
enum class Object { Plan, Stock, Pattern, Piece, Ordered };

enum class Field {
  Title,
  Unit,
  Decimals,
  Kerf,
  Trim,
  KeepLength,
  Stocks,
  Patterns,
  OrderedList,
  StockLabel,
  StockLength,
  StockAvailable,
  PatternStock,
  PatternRepeat,
  PatternPieces,
  PieceLength,
  PiecePart,
  PieceColour,
  OrderedPartPart,
  OrderedLength,
  OrderedQuantity,
};

struct FieldName {
  Object object;
  std::string_view name;
  JsonKind kind;
  Field field;
};

constexpr std::array<FieldName, 21> Fields{{
    {Object::Plan, "title", JsonKind::String, Field::Title},
    {Object::Plan, "unit", JsonKind::String, Field::Unit},
    {Object::Plan, "decimals", JsonKind::Number, Field::Decimals},
    {Object::Plan, "kerf", JsonKind::Number, Field::Kerf},
    {Object::Plan, "trim", JsonKind::Number, Field::Trim},
    {Object::Plan, "keepLength", JsonKind::Number, Field::KeepLength},
    {Object::Plan, "stocks", JsonKind::BeginArray, Field::Stocks},
    {Object::Plan, "patterns", JsonKind::BeginArray, Field::Patterns},
    {Object::Plan, "ordered", JsonKind::BeginArray, Field::OrderedList},
    {Object::Stock, "label", JsonKind::String, Field::StockLabel},
    {Object::Stock, "length", JsonKind::Number, Field::StockLength},
    {Object::Stock, "available", JsonKind::Number, Field::StockAvailable},
    {Object::Pattern, "stock", JsonKind::String, Field::PatternStock},
    {Object::Pattern, "repeat", JsonKind::Number, Field::PatternRepeat},
    {Object::Pattern, "pieces", JsonKind::BeginArray, Field::PatternPieces},
    {Object::Piece, "length", JsonKind::Number, Field::PieceLength},
    {Object::Piece, "part", JsonKind::String, Field::PiecePart},
    {Object::Piece, "colour", JsonKind::String, Field::PieceColour},
    {Object::Ordered, "part", JsonKind::String, Field::OrderedPartPart},
    {Object::Ordered, "length", JsonKind::Number, Field::OrderedLength},
    {Object::Ordered, "quantity", JsonKind::Number, Field::OrderedQuantity},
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
  Reader(std::string_view text, const PlanReadOptions& options)
      : text_(text), scan_(text), fields_(read_.problems), options_(options) {}

  PlanRead Read() {
    const JsonToken first = scan_.Next();
    if (first.kind == JsonKind::Invalid || first.kind == JsonKind::TooDeep) {
      Stopped(first);
      read_.checkable = false;
      return std::move(read_);
    }
    if (first.kind != JsonKind::BeginObject) {
      fields_.Problem(first.offset,
                      std::string("a plan is a JSON object, not ") + KindName(first.kind));
      read_.checkable = false;
      return std::move(read_);
    }
    if (Scan(first))
      Finish();
    else
      read_.checkable = false;
    return std::move(read_);
  }

private:
  // Reads the document's tokens in one loop; false when it had to stop early (a broken document
  // or a limit).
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
        // The list of stocks, patterns, ordered lines or pieces ends; its object carries on.
        break;
      case JsonKind::TooDeep:
      case JsonKind::Invalid:
        return Stopped(token);
      default:
        // An element of a list of objects.
        if (!Element(token)) return false;
        break;
      }
    }
    // Nothing but blanks may follow the plan.
    const JsonToken end = scan_.Next();
    return end.kind == JsonKind::End || Stopped(end);
  }

  bool Stopped(const JsonToken& token) {
    fields_.Problem(token.offset, std::string(scan_.Problem()));
    return false;
  }

  // Passes over a value the plan does not take; false where the document stops inside it.
  bool Skip(const JsonToken& value) {
    if (const std::optional<size_t> stop = scan_.SkipValue(value)) {
      fields_.Problem(*stop, std::string(scan_.Problem()));
      return false;
    }
    return true;
  }

  // Only the plan's lists and a pattern's pieces hold elements: every other value is taken with
  // its key.
  bool Element(const JsonToken& token) {
    return ElementOf(open_.back().object == Object::Pattern ? Object::Piece : list_, token);
  }

  bool ElementOf(Object element, const JsonToken& token) {
    const char* what = element == Object::Stock     ? "a stock"
                       : element == Object::Pattern ? "a pattern"
                       : element == Object::Ordered ? "an ordered line"
                                                    : "a piece";
    if (token.kind != JsonKind::BeginObject) {
      fields_.Problem(token.offset,
                      std::string(what) + " is an object, not " + KindName(token.kind));
      return Skip(token);
    }
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    const auto offset = Place(token.offset);
    switch (element) {
    case Object::Stock:
      plan.stocks.emplace_back();
      places.stock.push_back(offset);
      places.stockLength.push_back(Nowhere);
      places.stockAvailable.push_back(Nowhere);
      break;
    case Object::Pattern:
      if (Patterns() == MaxPatterns) {
        fields_.Problem(token.offset,
                        "the plan has more than " + std::to_string(MaxPatterns) + " patterns");
        return false;
      }
      plan.patterns.emplace_back();
      places.pattern.push_back(offset);
      places.patternStock.push_back(Nowhere);
      places.patternRepeat.push_back(Nowhere);
      places.firstPiece.push_back(Place(places.pieceLength.size()));
      break;
    case Object::Ordered:
      plan.ordered.emplace_back();
      places.ordered.push_back(offset);
      places.orderedLength.push_back(Nowhere);
      places.orderedQuantity.push_back(Nowhere);
      break;
    default: {
      if (pieces_.size() == MaxPiecesPerPattern) {
        fields_.Problem(token.offset, "pattern " + std::to_string(Patterns()) + " has more than " +
                                          std::to_string(MaxPiecesPerPattern) + " pieces");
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
    const std::string_view name = TokenText(key, decoded);
    const JsonToken value = scan_.Next();
    if (value.kind == JsonKind::TooDeep || value.kind == JsonKind::Invalid) return Stopped(value);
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
    if (field->field == Field::PatternStock) read_.places.patternStock.back() = Place(value.offset);
    if (value.kind != field->kind) {
      fields_.Problem(value.offset, Quoted(name) + " is " + KindName(field->kind) + ", not " +
                                        KindName(value.kind));
      Unread(field->field);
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
    case Object::Ordered:
      return " in an ordered line";
    default:
      return " in a piece";
    }
  }

  // A field of the object now open that the text does not give as the plan can take it: its
  // stand-in, and the mark that leaves the model's check of the stand-in out.
  void Unread(Field field) {
    CutPlan& plan = read_.plan;
    UnreadValues& unread = read_.unread;
    switch (field) {
    case Field::Decimals:
      decimalsUnread_ = true;
      break;
    case Field::Kerf:
      plan.kerf = -1;
      unread.Plan("kerf");
      break;
    case Field::Trim:
      plan.trim = -1;
      unread.Plan("trim");
      break;
    case Field::Stocks:
      unread.Plan("stocks");
      break;
    case Field::Patterns:
      unread.Plan("patterns");
      break;
    case Field::StockLength:
      plan.stocks.back().length = 0;
      unread.Stock(plan.stocks.size() - 1, "length");
      break;
    case Field::PatternStock:
      // Resolved once the stocks are known; past the list, the pattern's stock is unknown.
      unknownStock_.push_back(Patterns() - 1);
      break;
    case Field::PatternRepeat:
      plan.patterns.back().repeat = 0;
      unread.Pattern(Patterns() - 1, "repeat");
      break;
    case Field::PatternPieces:
      unread.Pattern(Patterns() - 1, "pieces");
      break;
    case Field::PieceLength:
      pieces_.back().length = -1;
      unread.Piece(Patterns() - 1, pieces_.size() - 1);
      break;
    case Field::OrderedLength:
      plan.ordered.back().length = -1;
      unread.Ordered(plan.ordered.size() - 1, "length");
      break;
    case Field::OrderedQuantity:
      plan.ordered.back().quantity = 0;
      unread.Ordered(plan.ordered.size() - 1, "quantity");
      break;
    default:
      // Texts, counts available, colours and the keep length stay unset; no check needs them.
      break;
    }
  }

  // A field's value: strings are read now, numbers once the decimals are known; the tokens up
  // to an array's end are its elements.
  void Store(Field field, const JsonToken& value) {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    const auto offset = Place(value.offset);
    switch (field) {
    case Field::Title:
      plan.title = TokenText(value);
      break;
    case Field::Unit:
      plan.unit = TokenText(value);
      break;
    case Field::Decimals:
      places.decimals = offset;
      break;
    case Field::Kerf:
      places.kerf = offset;
      break;
    case Field::Trim:
      places.trim = offset;
      break;
    case Field::KeepLength:
      places.keepLength = offset;
      break;
    case Field::Stocks:
      list_ = Object::Stock;
      places.stockList = offset;
      break;
    case Field::Patterns:
      list_ = Object::Pattern;
      places.patternList = offset;
      // Patterns handed on are read in the plan's values given so far.
      if (options_.pattern && !headTried_) headRead_ = TryHead();
      break;
    case Field::OrderedList:
      list_ = Object::Ordered;
      break;
    case Field::StockLabel:
      plan.stocks.back().label = TokenText(value);
      break;
    case Field::StockLength:
      places.stockLength.back() = offset;
      break;
    case Field::StockAvailable:
      places.stockAvailable.back() = offset;
      break;
    case Field::PatternStock:
    case Field::PatternPieces:
      break;
    case Field::PatternRepeat:
      places.patternRepeat.back() = offset;
      break;
    case Field::PieceLength:
      places.pieceLength.back() = offset;
      break;
    case Field::PiecePart:
      pieces_.back().part = TokenText(value);
      break;
    case Field::PieceColour:
      fields_.Colour(TokenText(value), value.offset, pieces_.back().rgb);
      break;
    case Field::OrderedPartPart:
      plan.ordered.back().part = TokenText(value);
      break;
    case Field::OrderedLength:
      places.orderedLength.back() = offset;
      break;
    case Field::OrderedQuantity:
      places.orderedQuantity.back() = offset;
      break;
    }
  }

  // An object ends: what it must hold.
  void Close(const Open& open) {
    auto require = [&](Field field, const char* what) {
      unsigned bit = 0;
      const std::string_view name = Fields[size_t(field)].name;
      Find(open.object, name, bit);
      if (open.seen & (1u << bit)) return true;
      fields_.Problem(open.offset, std::string(what) + " has no \"" + std::string(name) + "\"");
      return false;
    };
    switch (open.object) {
    case Object::Plan:
      if (!require(Field::Stocks, "the plan")) Unread(Field::Stocks);
      if (!require(Field::Patterns, "the plan")) Unread(Field::Patterns);
      break;
    case Object::Stock:
      require(Field::StockLabel, "a stock");
      if (!require(Field::StockLength, "a stock")) Unread(Field::StockLength);
      break;
    case Object::Pattern:
      if (!require(Field::PatternPieces, "a pattern")) Unread(Field::PatternPieces);
      // Gathered while the pattern was open, the pieces take one allocation of their size.
      read_.plan.patterns.back().pieces.assign(std::make_move_iterator(pieces_.begin()),
                                               std::make_move_iterator(pieces_.end()));
      pieces_.clear();
      StopIfAsked(options_, Patterns());
      if (options_.pattern) HandOn();
      break;
    case Object::Piece:
      if (!require(Field::PieceLength, "a piece")) Unread(Field::PieceLength);
      break;
    case Object::Ordered:
      if (!require(Field::OrderedLength, "an ordered line")) Unread(Field::OrderedLength);
      if (!require(Field::OrderedQuantity, "an ordered line")) Unread(Field::OrderedQuantity);
      break;
    }
  }

  // The numbers, read in the plan's decimals, and each pattern's stock found by its label.
  void Finish() {
    CutPlan& plan = read_.plan;
    const PlanPlaces& places = read_.places;
    UnreadValues& unread = read_.unread;
    if (options_.pattern) {
      // What the patterns handed on were read in must have come before them.
      const Place list = places.patternList;
      for (const Place at : {places.decimals, places.kerf, places.trim, places.keepLength})
        if (at != Nowhere && at > list) read_.complete = false;
      if (places.stockList > list) read_.complete = false;
      if (!headTried_) headRead_ = TryHead();
      if (!headRead_) return;
    } else if (!FinishHead()) {
      return;
    }
    const size_t unknown = plan.stocks.size();
    for (const size_t i : unknownStock_) {
      plan.patterns[i].stock = unknown;
      unread.Pattern(i, "stock");
    }
    for (size_t i = 0; i < plan.patterns.size(); ++i)
      FinishPattern(i, i);
    auto steps = [&](const char* field, Place at, int32_t& into) {
      return at == Nowhere || fields_.Steps(field, NumberAt(at), at, plan, into);
    };
    for (size_t o = 0; o < plan.ordered.size(); ++o) {
      OrderedPart& line = plan.ordered[o];
      if (!steps("length", places.orderedLength[o], line.length)) {
        line.length = -1;
        unread.Ordered(o, "length");
      }
      if (const Place at = places.orderedQuantity[o];
          at != Nowhere && !fields_.Whole("quantity", NumberAt(at), at, line.quantity)) {
        line.quantity = 0;
        unread.Ordered(o, "quantity");
      }
    }
  }

  // The plan's own numbers and its stock kinds' labels; false when the decimals leave every
  // length unread.
  bool FinishHead() {
    CutPlan& plan = read_.plan;
    const PlanPlaces& places = read_.places;
    UnreadValues& unread = read_.unread;
    if (decimalsUnread_ ||
        (places.decimals != Nowhere &&
         !fields_.Decimals(NumberAt(places.decimals), places.decimals, plan.decimals))) {
      // Every length is read in the decimals.
      read_.checkable = false;
      return false;
    }
    auto steps = [&](const char* field, Place at, int32_t& into) {
      return at == Nowhere || fields_.Steps(field, NumberAt(at), at, plan, into);
    };
    if (!steps("kerf", places.kerf, plan.kerf)) {
      plan.kerf = -1;
      unread.Plan("kerf");
    }
    if (!steps("trim", places.trim, plan.trim)) {
      plan.trim = -1;
      unread.Plan("trim");
    }
    if (places.keepLength != Nowhere) {
      int32_t keep = 0;
      if (steps("keepLength", places.keepLength, keep)) plan.keepLength = keep;
    }
    // A label given twice is the model's own problem; its patterns take the first kind.
    for (size_t s = 0; s < plan.stocks.size(); ++s) {
      StockKind& stock = plan.stocks[s];
      if (!steps("length", places.stockLength[s], stock.length)) {
        stock.length = 0;
        unread.Stock(s, "length");
      }
      if (const Place at = places.stockAvailable[s]; at != Nowhere) {
        int32_t available = 0;
        if (fields_.Whole("available", NumberAt(at), at, available)) stock.available = available;
      }
      labels_.try_emplace(stock.label, s);
    }
    return true;
  }

  // FinishHead once, for patterns handed on as they are read.
  bool TryHead() {
    headTried_ = true;
    return FinishHead();
  }

  // Pattern `i`, held at `held` in the plan and its places: its stock by its label, its repeat
  // and its pieces' lengths.
  void FinishPattern(size_t i, size_t held) {
    CutPlan& plan = read_.plan;
    const PlanPlaces& places = read_.places;
    UnreadValues& unread = read_.unread;
    const size_t unknown = plan.stocks.size();
    PlanPattern& pattern = plan.patterns[held];
    const Place stock = places.patternStock[held];
    if (stock == Nowhere) {
      if (plan.stocks.size() != 1) {
        fields_.Problem(places.pattern[held], "a pattern names its \"stock\" when the plan has " +
                                                  std::to_string(plan.stocks.size()) +
                                                  " stock kinds");
        pattern.stock = unknown;
        unread.Pattern(i, "stock");
      }
    } else if (text_[stock] == '"') {
      const std::string label = TokenText(StringTokenAt(text_, stock));
      if (const auto found = labels_.find(label); found != labels_.end()) {
        pattern.stock = found->second;
      } else {
        fields_.Problem(stock, "no stock is labelled " + Quoted(label));
        pattern.stock = unknown;
        unread.Pattern(i, "stock");
      }
    }
    if (const Place at = places.patternRepeat[held];
        at != Nowhere && !fields_.Whole("repeat", NumberAt(at), at, pattern.repeat)) {
      pattern.repeat = 0;
      unread.Pattern(i, "repeat");
    }
    const size_t first = places.firstPiece[held];
    for (size_t k = 0; k < pattern.pieces.size(); ++k) {
      if (const Place at = places.pieceLength[first + k];
          at != Nowhere &&
          !fields_.Steps("length", NumberAt(at), at, plan, pattern.pieces[k].length)) {
        pattern.pieces[k].length = -1;
        unread.Piece(i, k);
      }
    }
  }

  // The pattern just closed, read and handed on; neither it nor its places are kept.
  void HandOn() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    const size_t index = streamed_++;
    if (headRead_) {
      if (!unknownStock_.empty()) {
        plan.patterns.back().stock = plan.stocks.size();
        read_.unread.Pattern(index, "stock");
        unknownStock_.clear();
      }
      FinishPattern(index, 0);
      options_.pattern(plan, index, places.pattern.back(), std::move(plan.patterns.back()));
    }
    plan.patterns.clear();
    places.forgetPatterns();
  }

  // The patterns read: those handed on and the one held.
  size_t Patterns() const { return streamed_ + read_.plan.patterns.size(); }

  // The number that begins at the offset, as written: numbers are kept as offsets alone until
  // the decimals are known.
  std::string_view NumberAt(size_t offset) const {
    const size_t end = text_.find_first_of(" \t\r\n,]}", offset);
    return text_.substr(offset, (end == std::string_view::npos ? text_.size() : end) - offset);
  }

  std::string_view text_;
  JsonScan scan_;
  PlanRead read_;
  FieldReader fields_;
  std::vector<Open> open_;
  // The pieces of the pattern now open.
  std::vector<PlanPiece> pieces_;
  // The kind of the plan's list now open (stocks, patterns or ordered lines).
  Object list_ = Object::Pattern;
  bool decimalsUnread_ = false;
  // Patterns whose stock is given as another type than a label.
  std::vector<size_t> unknownStock_;
  // The stock kinds by their labels, the first of each.
  std::unordered_map<std::string_view, size_t> labels_;
  const PlanReadOptions& options_;
  // Patterns handed on, and whether the plan's values they are read in were tried and read.
  size_t streamed_ = 0;
  bool headTried_ = false;
  bool headRead_ = false;
};

} // namespace

PlanRead ReadJsonPlan(std::string_view text, const PlanReadOptions& options) {
  return Reader(text, options).Read();
}

} // namespace RodDisplay
