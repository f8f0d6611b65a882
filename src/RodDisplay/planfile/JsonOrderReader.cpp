/*
 * Reads an order from JSON in one pass over the tokens, gathering problems as it goes. ReadObject
 * takes an object's members and hands their values to Store, which calls ReadList for the order's
 * two lists; ReadList calls Begin and ReadObject for their elements. The decimals may come after
 * the numbers that depend on them, so numbers are kept as written until Finish converts them. A
 * wrong field is reported and passed over, while a broken document or an exceeded limit ends the
 * reading without Finish.
 */
#include <RodDisplay/planfile/JsonOrderReader.h>

#include <RodDisplay/planfile/JsonScan.h>
#include <RodDisplay/planfile/PlanFields.h>
#include <RodDisplay/planfile/PlanNumber.h>

#include <array>
#include <string>
#include <unordered_set>

namespace RodDisplay {

namespace {

// A number as written and where, read once the decimals are known.
struct Written {
  std::string_view text;
  // Nowhere marks a number the document does not give; the conversions in Finish test this, not
  // the text.
  size_t offset = Nowhere;
};

enum class Object { Order, Stock, Part };

// The kind is that of the value's first token, hence BeginArray for a list.
struct FieldName {
  std::string_view name;
  JsonKind kind;
};

// Each object's fields; a field's place in its list is its bit in the set of fields seen.
constexpr std::array<FieldName, 7> OrderFields{{{"title", JsonKind::String},
                                                {"unit", JsonKind::String},
                                                {"decimals", JsonKind::Number},
                                                {"kerf", JsonKind::Number},
                                                {"trim", JsonKind::Number},
                                                {"stocks", JsonKind::BeginArray},
                                                {"parts", JsonKind::BeginArray}}};
constexpr std::array<FieldName, 4> StockFields{{{"label", JsonKind::String},
                                                {"length", JsonKind::Number},
                                                {"available", JsonKind::Number},
                                                {"cost", JsonKind::Number}}};
constexpr std::array<FieldName, 4> PartFields{{{"name", JsonKind::String},
                                               {"length", JsonKind::Number},
                                               {"quantity", JsonKind::Number},
                                               {"colour", JsonKind::String}}};

// The place returned is both the index into the list and the bit number in `seen`; -1 stands for
// an unknown name and must be handled before either use.
template <size_t N> int Find(const std::array<FieldName, N>& fields, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (fields[i].name == name) return int(i);
  return -1;
}

class Reader {
public:
  explicit Reader(std::string_view text) : scan_(text), fields_(read_.problems) {}

  // To be called once, as the result is moved out of the reader.
  OrderRead Read() {
    const JsonToken first = scan_.Next();
    if (first.kind == JsonKind::Invalid || first.kind == JsonKind::TooDeep) {
      Stopped(first);
      return std::move(read_);
    }
    if (first.kind != JsonKind::BeginObject) {
      fields_.Problem(first.offset,
                      std::string("an order is a JSON object, not ") + KindName(first.kind));
      return std::move(read_);
    }
    // Finish runs after a complete order with nothing behind it. Otherwise the result holds the
    // strings and problems gathered so far, its numbers unconverted.
    if (ReadObject(Object::Order, first.offset) && AtEnd()) Finish();
    return std::move(read_);
  }

private:
  // The scan stopped at the token: the document breaks there, or nests too deep.
  bool Stopped(const JsonToken& token) {
    fields_.Problem(token.offset, std::string(scan_.Problem()));
    return false;
  }

  // Nothing but blanks may follow the order.
  bool AtEnd() {
    const JsonToken end = scan_.Next();
    return end.kind == JsonKind::End || Stopped(end);
  }

  // Passes over a value the order does not take; false where the document stops inside it.
  bool Skip(const JsonToken& value) {
    // SkipValue gives the offset where it had to stop, or nothing once the whole value is passed,
    // nested ones included, so that the caller goes on with the next member or element.
    if (const std::optional<size_t> stop = scan_.SkipValue(value)) {
      fields_.Problem(*stop, std::string(scan_.Problem()));
      return false;
    }
    return true;
  }

  // The members of an object whose opening brace was just read, up to its closing one; false
  // when reading had to stop (a limit).
  bool ReadObject(Object object, size_t offset) {
    unsigned seen = 0;
    for (;;) {
      const JsonToken key = scan_.Next();
      if (key.kind == JsonKind::EndObject) break;
      if (key.kind != JsonKind::Key) return Stopped(key);
      // The name may view this buffer, so it has to live until Store has compared the name.
      std::string decoded;
      const std::string_view name = TokenText(key, decoded);
      const JsonToken value = scan_.Next();
      // Checked before the name is looked up, since even an unknown field needs a value that Skip
      // can pass over.
      if (value.kind == JsonKind::TooDeep || value.kind == JsonKind::Invalid) return Stopped(value);
      const int field = object == Object::Order   ? Find(OrderFields, name)
                        : object == Object::Stock ? Find(StockFields, name)
                                                  : Find(PartFields, name);
      if (field < 0) {
        fields_.Problem(key.offset, "unknown field " + Quoted(name) + In(object));
        if (!Skip(value)) return false;
        continue;
      }
      // The first value stands; a repeated one is passed over without being stored.
      if (seen & (1u << field)) {
        fields_.Problem(key.offset, Quoted(name) + " is given twice" + In(object));
        if (!Skip(value)) return false;
        continue;
      }
      // Set before the kind is checked, so that a field of the wrong kind counts as given and
      // Require does not call it missing too. A part's length is bit 1 and its quantity bit 2:
      // after both, `seen` is 2 + 4 = 6, and a second length is caught by 6 & 2.
      seen |= 1u << field;
      const JsonKind kind = object == Object::Order   ? OrderFields[size_t(field)].kind
                            : object == Object::Stock ? StockFields[size_t(field)].kind
                                                      : PartFields[size_t(field)].kind;
      if (value.kind != kind) {
        fields_.Problem(value.offset,
                        Quoted(name) + " is " + KindName(kind) + ", not " + KindName(value.kind));
        if (!Skip(value)) return false;
        continue;
      }
      // For a list, Store reads up to the closing bracket, so the loop goes on with the order's
      // next key.
      if (!Store(object, name, value)) return false;
    }
    Require(object, seen, offset);
    return true;
  }

  static std::string In(Object object) {
    return object == Object::Order   ? " in the order"
           : object == Object::Stock ? " in a stock"
                                     : " in a part";
  }

  // A missing field has no place of its own, so the message points at the object's opening brace.
  // Fields not named here are optional and leave the defaults of the order, stock or part.
  void Require(Object object, unsigned seen, size_t offset) {
    auto require = [&](int field, const char* what, std::string_view name) {
      if (!(seen & (1u << field)))
        fields_.Problem(offset, std::string(what) + " has no " + Quoted(name));
    };
    switch (object) {
    case Object::Order:
      require(Find(OrderFields, "stocks"), "the order", "stocks");
      require(Find(OrderFields, "parts"), "the order", "parts");
      break;
    case Object::Stock:
      require(Find(StockFields, "label"), "a stock", "label");
      require(Find(StockFields, "length"), "a stock", "length");
      break;
    case Object::Part:
      require(Find(PartFields, "length"), "a part", "length");
      require(Find(PartFields, "quantity"), "a part", "quantity");
      break;
    }
  }

  // A field's value: strings now, numbers once the decimals are known, lists element by element.
  bool Store(Object object, std::string_view name, const JsonToken& value) {
    CutOrder& order = read_.order;
    OrderPlaces& places = read_.places;
    const Written written{value.text, value.offset};
    if (object == Object::Order) {
      if (name == "title") order.title = TokenText(value);
      if (name == "unit") order.unit = TokenText(value);
      if (name == "decimals") decimals_ = written;
      if (name == "kerf") kerf_ = written;
      if (name == "trim") trim_ = written;
      // Noted before the list is read, so the place is kept even when reading stops inside it. The
      // nesting ends one level down, since stocks and parts have no list fields.
      if (name == "stocks") {
        places.stockList = value.offset;
        return ReadList(Object::Stock);
      }
      if (name == "parts") {
        places.partList = value.offset;
        return ReadList(Object::Part);
      }
    } else if (object == Object::Stock) {
      // Begin has appended an entry for this stock to the order and to the vectors beside it, so
      // back() is the stock being read in each of them.
      if (name == "label") {
        order.stocks.back().label = TokenText(value);
        // Tells a label given as an empty string from one left out: Finish reports the first,
        // Require the second.
        stockLabelled_.back() = true;
      }
      if (name == "length") stockLength_.back() = written;
      if (name == "available") stockAvailable_.back() = written;
      if (name == "cost") stockCost_.back() = written;
    } else {
      if (name == "name") order.parts.back().name = TokenText(value);
      if (name == "length") partLength_.back() = written;
      if (name == "quantity") partQuantity_.back() = written;
      if (name == "colour") {
        // A colour does not depend on the decimals, so it is read here; its place is kept whatever
        // Colour makes of the text.
        places.partColour.back() = value.offset;
        fields_.Colour(TokenText(value), value.offset, order.parts.back().rgb);
      }
    }
    return true;
  }

  // The elements of a list whose bracket was just read, each an object of the kind.
  bool ReadList(Object element) {
    const char* what = element == Object::Stock ? "a stock" : "a part";
    for (;;) {
      const JsonToken token = scan_.Next();
      if (token.kind == JsonKind::EndArray) return true;
      if (token.kind == JsonKind::TooDeep || token.kind == JsonKind::Invalid) return Stopped(token);
      // An element that is not an object adds no entry: in [5, {...}] the object becomes entry 0.
      if (token.kind != JsonKind::BeginObject) {
        fields_.Problem(token.offset,
                        std::string(what) + " is an object, not " + KindName(token.kind));
        if (!Skip(token)) return false;
        continue;
      }
      // Begin has to come first, because Store writes into the last entry.
      if (!Begin(element, token.offset) || !ReadObject(element, token.offset)) return false;
    }
  }

  // A new stock kind or part, within the limits.
  bool Begin(Object element, size_t offset) {
    CutOrder& order = read_.order;
    OrderPlaces& places = read_.places;
    if (element == Object::Stock) {
      // Tested before the entry is added, so exactly MaxOrderStocks are accepted; one more ends
      // the whole reading, not just this list.
      if (order.stocks.size() == MaxOrderStocks) {
        fields_.Problem(offset, "the order has more than " + std::to_string(MaxOrderStocks) +
                                    " stock kinds");
        return false;
      }
      order.stocks.emplace_back();
      places.stock.push_back(offset);
      // These vectors grow together with order.stocks, so that index s means the same stock in all
      // of them; a new per-stock field needs its entry added here too.
      stockLength_.emplace_back();
      stockAvailable_.emplace_back();
      stockCost_.emplace_back();
      stockLabelled_.push_back(false);
      return true;
    }
    if (order.parts.size() == MaxOrderParts) {
      fields_.Problem(offset,
                      "the order has more than " + std::to_string(MaxOrderParts) + " parts");
      return false;
    }
    order.parts.emplace_back();
    places.part.push_back(offset);
    // A colour's place is filled in by Store if one is given; the places of length and quantity
    // are added in Finish.
    places.partColour.push_back(Nowhere);
    partLength_.emplace_back();
    partQuantity_.emplace_back();
    return true;
  }

  // The numbers, in the order's decimals, and each stock's label checked.
  void Finish() {
    CutOrder& order = read_.order;
    OrderPlaces& places = read_.places;
    if (decimals_.offset != Nowhere) {
      places.decimals = decimals_.offset;
      // Without usable decimals the lengths cannot be converted, so the rest is left undone: the
      // places of lengths, quantities and costs are then not filled in, though the order may hold
      // stocks and parts.
      if (!fields_.Decimals(decimals_.text, decimals_.offset, order.decimals)) return;
    }
    // Copied even when not given, so that Nowhere carries over to the places.
    places.kerf = kerf_.offset;
    places.trim = trim_.offset;
    Steps("kerf", kerf_, order.kerf);
    Steps("trim", trim_, order.trim);
    std::unordered_set<std::string> labels;
    for (size_t s = 0; s < order.stocks.size(); ++s) {
      OrderStock& stock = order.stocks[s];
      places.stockLength.push_back(stockLength_[s].offset);
      places.stockAvailable.push_back(stockAvailable_[s].offset);
      places.stockCost.push_back(stockCost_[s].offset);
      Steps("length", stockLength_[s], stock.length);
      // One left out keeps the stock's default, while one that does not read as a whole number is
      // set to none.
      if (stockAvailable_[s].offset != Nowhere)
        stock.available = Whole("available", stockAvailable_[s]);
      if (stockCost_[s].offset != Nowhere) stock.cost = Whole("cost", stockCost_[s]);
      // A stock without a label has its own message.
      if (stockLabelled_[s]) Label(stock.label, places.stock[s], labels);
    }
    for (size_t p = 0; p < order.parts.size(); ++p) {
      OrderPart& part = order.parts[p];
      places.partLength.push_back(partLength_[p].offset);
      places.partQuantity.push_back(partQuantity_[p].offset);
      Steps("length", partLength_[p], part.length);
      // A quantity that cannot be read leaves the part's default in place.
      if (partQuantity_[p].offset != Nowhere)
        part.quantity = Whole("quantity", partQuantity_[p]).value_or(part.quantity);
    }
  }

  void Label(const std::string& label, size_t offset, std::unordered_set<std::string>& labels) {
    // Tested before the set, so two empty labels are both reported as empty, not as repeated. With
    // labels A, B, A the third stock is reported, at its opening brace.
    if (label.empty())
      fields_.Problem(offset, "a stock's label is empty; a plan names its stock kinds");
    else if (!labels.insert(label).second)
      fields_.Problem(offset, "a second stock is labelled " + Quoted(label));
  }

  void Steps(std::string_view field, const Written& written, int32_t& into) {
    // A number left out keeps the default already in `into`. The order is passed along for its
    // decimals, which is why Finish settles those first.
    if (written.offset != Nowhere)
      fields_.Steps(field, written.text, written.offset, read_.order, into);
  }

  // Turns the success flag and output value into an optional, so that the caller chooses what a
  // failure leaves behind.
  std::optional<int32_t> Whole(std::string_view field, const Written& written) {
    int32_t value = 0;
    if (fields_.Whole(field, written.text, written.offset, value)) return value;
    return std::nullopt;
  }

  JsonScan scan_;
  // Declared before fields_, which is constructed with this object's list of problems; members are
  // constructed in the order they are declared.
  OrderRead read_;
  FieldReader fields_;
  Written decimals_, kerf_, trim_;
  // Entry s or p belongs to the stock or part of that index in the order; Begin adds them and
  // Finish reads them.
  std::vector<Written> stockLength_, stockAvailable_, stockCost_, partLength_, partQuantity_;
  std::vector<bool> stockLabelled_;
};

} // namespace

OrderRead ReadJsonOrder(std::string_view text) {
  return Reader(text).Read();
}

} // namespace RodDisplay
