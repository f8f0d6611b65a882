#include <RodDisplay/planfile/CsvPlanReader.h>

#include <RodDisplay/planfile/CsvChunks.h>
#include <RodDisplay/planfile/CsvTable.h>
#include <RodDisplay/planfile/PlanNumber.h>

#include <RodDisplay/platform/runtime/InParallel.h>
#include <RodDisplay/platform/runtime/RepeatedValues.h>

#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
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

// Stock kinds looked up by a label's view, without making a string of it first.
struct LabelHash {
  using is_transparent = void;
  size_t operator()(std::string_view label) const { return std::hash<std::string_view>()(label); }
};

class Reader {
public:
  explicit Reader(std::string_view text, const PlanReadOptions& options = {})
      : text_(text), options_(options), fields_(read_.problems),
        table_(ColumnNames, RequiredColumns,
               {UnitColumn, DecimalsColumn, KerfColumn, TrimColumn, TitleColumn, KeepLengthColumn},
               "the plan's") {}

  // A reader of a later chunk of the text, which goes on from the header and the first row of
  // pieces that `first` has read: the columns, the values each row is checked against, and the
  // unit and decimals its lengths are read in.
  Reader(std::string_view text, const Reader& first) : Reader(text) {
    table_ = first.table_;
    header_ = firstRowRead_ = true;
    read_.plan.unit = first.read_.plan.unit;
    read_.plan.decimals = first.read_.plan.decimals;
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  PlanRead Read() {
    CsvRows rows(text_);
    ReadRows(rows);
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

  void ReadRows(CsvRows& rows) {
    while (!stopped_ && rows.Next())
      Take(rows.Cells());
  }

  // Reads up to the first row of pieces; false where the rows up to there hold a problem or end
  // before it, which leaves the later chunks nothing to go on from.
  bool ReadFirstRow(CsvRows& rows) {
    while (!stopped_ && !firstRowRead_ && rows.Next())
      Take(rows.Cells());
    return firstRowRead_ && Clean(rows);
  }

  // The key of a row that names one, as the row's reading would take it; empty otherwise. For
  // the cuts between chunks, once the header is read.
  std::string KeyOf(std::span<const CsvCell> cells) const {
    CsvTable table = table_;
    std::vector<TextProblem> ignored;
    FieldReader fields(ignored);
    return table.Row(cells, fields) ? std::string(table.TextAt(PatternColumn)) : std::string();
  }

  // Whether the rows read hold no problem and the reading did not stop: a chunk read so reads as
  // it would after the chunks before it, once it begins with a pattern of its own.
  bool Clean(const CsvRows& rows) const {
    return !stopped_ && read_.problems.empty() && !rows.Problem();
  }

  // The chunk's last pattern takes its pieces.
  void EndChunk() { EndPattern(); }

  // Takes the clean chunk that follows the rows read, as reading its rows here would have: its
  // stock kinds found among those read or added after them, its patterns, pieces and ordered
  // lines with their places. False where that reading could have differed, with a problem or a
  // limit the chunk alone did not meet: its first pattern goes on from the last one read, a stock
  // kind it shares disagrees with the earlier rows, or the patterns pass their limit.
  bool Merge(Reader& chunk) {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    CutPlan& from = chunk.read_.plan;
    const PlanPlaces& fromPlaces = chunk.read_.places;
    if (plan.patterns.size() + from.patterns.size() > MaxPatterns) return false;
    if (!from.patterns.empty() && CsvCellAt(text_, fromPlaces.pattern.front()) == currentPattern_)
      return false;
    std::vector<size_t> stockOf(from.stocks.size());
    for (size_t s = 0; s < from.stocks.size(); ++s) {
      StockKind& stock = from.stocks[s];
      auto found = stockIndex_.find(stock.label);
      if (found == stockIndex_.end()) {
        found = stockIndex_.emplace(stock.label, plan.stocks.size()).first;
        places.stock.push_back(fromPlaces.stock[s]);
        places.stockLength.push_back(fromPlaces.stockLength[s]);
        places.stockAvailable.push_back(fromPlaces.stockAvailable[s]);
        plan.stocks.push_back(std::move(stock));
      } else {
        const StockKind& known = plan.stocks[found->second];
        if (known.length != stock.length || (stock.available && stock.available != known.available))
          return false;
      }
      stockOf[s] = found->second;
    }
    for (PlanPattern& pattern : from.patterns) {
      pattern.stock = stockOf[pattern.stock];
      plan.patterns.push_back(std::move(pattern));
    }
    const auto append = [](std::vector<Place>& to, const std::vector<Place>& values) {
      to.insert(to.end(), values.begin(), values.end());
    };
    append(places.pattern, fromPlaces.pattern);
    append(places.patternStock, fromPlaces.patternStock);
    append(places.patternRepeat, fromPlaces.patternRepeat);
    const Place firstPiece = Place(places.pieceLength.size());
    for (Place first : fromPlaces.firstPiece)
      places.firstPiece.push_back(firstPiece + first);
    append(places.pieceLength, fromPlaces.pieceLength);
    keyHashes_.insert(keyHashes_.end(), chunk.keyHashes_.begin(), chunk.keyHashes_.end());
    plan.ordered.insert(plan.ordered.end(), std::make_move_iterator(from.ordered.begin()),
                        std::make_move_iterator(from.ordered.end()));
    append(places.ordered, fromPlaces.ordered);
    append(places.orderedLength, fromPlaces.orderedLength);
    append(places.orderedQuantity, fromPlaces.orderedQuantity);
    if (!from.patterns.empty()) currentPattern_ = Kept(chunk.currentPattern_, currentPatternCopy_);
    return true;
  }

  // The end of a reading whose chunks all merged: what is left is the check across them.
  PlanRead FinishMerged() {
    RefuseReturningPatterns();
    return std::move(read_);
  }

private:
  void Take(std::span<const CsvCell> cells) {
    if (!header_)
      Header(cells);
    else
      Row(cells);
  }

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
    StopIfAsked(options_, Patterns());
    if (Patterns() == MaxPatterns) {
      fields_.Problem(key.offset,
                      "the plan has more than " + std::to_string(MaxPatterns) + " patterns");
      stopped_ = true;
      return false;
    }
    EndPattern();
    const size_t before = read_.problems.size();
    currentPattern_ = Kept(key.text, currentPatternCopy_);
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
      patternStart_[k] = Kept(table_.TextAt(PatternStartColumns[k]), patternStartCopies_[k]);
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

  // The cell's text kept past its row: a view of the file's bytes, or of `copy` for a cell whose
  // doubled quotes the splitter made single in a buffer of its own, which the next row reuses.
  std::string_view Kept(std::string_view cell, std::string& copy) const {
    const std::less<const char*> before;
    if (!before(cell.data(), text_.data()) && !before(text_.data() + text_.size(), cell.data()))
      return cell;
    copy = cell;
    return copy;
  }

  // The stock kind the row names, by its label, or by its length where no label is given.
  size_t Stock() {
    CutPlan& plan = read_.plan;
    PlanPlaces& places = read_.places;
    const CsvCell& lengthCell = *table_.At(StockLengthColumn);
    int32_t length = 0;
    const bool lengthRead =
        fields_.Steps("stock_length", lengthCell.text, lengthCell.offset, plan, length);
    std::string_view label = table_.TextAt(StockLabelColumn);
    std::string lengthName;
    if (label.empty()) label = lengthName = plan.formatWithUnit(length);
    std::optional<int32_t> available;
    if (const CsvCell* cell = table_.At(StockAvailableColumn); cell && !cell->text.empty()) {
      int32_t count = 0;
      if (fields_.Whole("stock_available", cell->text, cell->offset, count)) available = count;
    }
    auto found = stockIndex_.find(label);
    const bool added = found == stockIndex_.end();
    if (added) found = stockIndex_.emplace(std::string(label), plan.stocks.size()).first;
    if (added) {
      if (!lengthRead) read_.unread.Stock(plan.stocks.size(), "length");
      plan.stocks.push_back({length, std::string(label), available});
      places.stock.push_back(Place(lengthCell.offset));
      places.stockLength.push_back(Place(lengthCell.offset));
      const CsvCell* cell = table_.At(StockAvailableColumn);
      places.stockAvailable.push_back(cell ? Place(cell->offset) : Nowhere);
      return found->second;
    }
    const StockKind& stock = plan.stocks[found->second];
    if (lengthRead && stock.length != length)
      fields_.Problem(lengthCell.offset, "stock " + Quoted(label) + " is " +
                                             plan.formatWithUnit(stock.length) +
                                             " long on an earlier row");
    if (available && stock.available != available)
      fields_.Problem(table_.At(StockAvailableColumn)->offset,
                      "stock " + Quoted(label) + " has another stock_available on an earlier row");
    return found->second;
  }

  // A pattern's later rows repeat its stock and its repeat.
  bool SamePattern() {
    const CutPlan& plan = read_.plan;
    const PlanPattern& pattern = plan.patterns.back();
    const size_t before = read_.problems.size();
    if (Stock() != pattern.stock)
      fields_.Problem(table_.At(StockLengthColumn)->offset,
                      "pattern " + Quoted(currentPattern_) +
                          " is cut from another stock on its first row");
    int32_t repeat = 0;
    const CsvCell& repeatCell = *table_.At(RepeatColumn);
    fields_.Whole("repeat", repeatCell.text, repeatCell.offset, repeat);
    // A first row's repeat that did not read has its own message.
    const bool firstRead = !read_.unread.Concerns({Patterns() - 1, {}, "repeat", {}, {}, {}});
    if (read_.problems.size() == before && firstRead && repeat != pattern.repeat)
      fields_.Problem(repeatCell.offset, "pattern " + Quoted(currentPattern_) + " has repeat " +
                                             std::to_string(pattern.repeat) + " on its first row");
    return read_.problems.size() == before;
  }

  void AddPiece() {
    CutPlan& plan = read_.plan;
    if (pieces_.size() == MaxPiecesPerPattern) {
      fields_.Problem(table_.At(LengthColumn)->offset,
                      "pattern " + Quoted(currentPattern_) + " has more than " +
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
    places.forgetPatterns();
  }

  // The patterns read: those handed on and the one held.
  size_t Patterns() const { return streamed_ + read_.plan.patterns.size(); }

  // A pattern's rows stand together: a key that begins a second run of rows is refused there.
  // Found once the file is read, from a hash of each key, so that a million patterns cost 8
  // bytes each rather than a set of their keys; only keys whose hashes meet are compared.
  void RefuseReturningPatterns() {
    const std::vector<uint64_t> shared = RepeatedValues(keyHashes_);
    if (shared.empty()) return;
    // The places of patterns handed on are not kept: the keys cannot be told apart here.
    if (options_.pattern) {
      read_.complete = false;
      return;
    }
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < keyHashes_.size(); ++i) {
      if (!std::binary_search(shared.begin(), shared.end(), keyHashes_[i])) continue;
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
  // A copy, as a chunk's reader is made of the first's.
  PlanReadOptions options_;
  size_t streamed_ = 0;
  PlanRead read_;
  FieldReader fields_;
  CsvTable table_;
  bool header_ = false;
  bool firstRowRead_ = false;
  // The key of the pattern now read (Kept), and a hash of each pattern's key.
  std::string_view currentPattern_;
  std::string currentPatternCopy_;
  // What the first row of the pattern now read says of its stock and repeat (Kept), and whether
  // that read without a problem.
  std::array<std::string_view, PatternStartColumns.size()> patternStart_;
  std::array<std::string, PatternStartColumns.size()> patternStartCopies_;
  bool patternStartClean_ = false;
  // The pieces of the pattern now read, gathered here so that the pattern's own list is made
  // once, of their number, rather than grown piece by piece.
  std::vector<PlanPiece> pieces_;
  std::vector<uint64_t> keyHashes_;
  std::unordered_map<std::string, size_t, LabelHash, std::equal_to<>> stockIndex_;
  bool stopped_ = false;
};

} // namespace

namespace {

// Moves each cut to the first row past it whose key differs from the key of the row at the cut,
// so that no pattern's rows are split between chunks; a cut that reaches the text's end, or the
// next cut, is dropped.
std::vector<size_t> PatternStarts(std::string_view text, const std::vector<size_t>& cuts,
                                  const Reader& first) {
  std::vector<size_t> starts;
  for (size_t cut : cuts) {
    if (!starts.empty() && cut <= starts.back()) continue;
    CsvRows rows(text, cut);
    if (!rows.Next()) break;
    const std::string key = first.KeyOf(rows.Cells());
    while (rows.Next() && first.KeyOf(rows.Cells()) == key) {
    }
    if (rows.Cells().empty()) break;
    starts.push_back(rows.Cells().front().offset);
  }
  return starts;
}

// The chunks read on every core and merged in the file's order; none where a chunk holds a
// problem or might have read otherwise after the rows before it, for the whole reading to say
// what.
std::optional<PlanRead> ReadInChunks(std::string_view text, const std::vector<size_t>& cuts,
                                     const PlanReadOptions& options) {
  Reader first(text);
  CsvRows header(text);
  if (!first.ReadFirstRow(header)) return std::nullopt;
  const std::vector<size_t> starts = PatternStarts(text, cuts, first);
  if (starts.empty() || starts.front() < header.Offset()) return std::nullopt;
  // A round of chunks at a time, one for each core, each round taken while the next is read:
  // what the chunks hold beside the plan they are taken into is two rounds', not the whole
  // file's, and each round reuses the memory one before it freed.
  const size_t chunks = starts.size() + 1;
  const size_t round = std::max<unsigned>(1, std::thread::hardware_concurrency());
  // The readers of the round from chunk `from` on, made here so that only the round's own
  // threads touch them; the first chunk's is `first`.
  const auto readersFrom = [&](size_t from) {
    std::vector<std::unique_ptr<Reader>> readers(std::min(round, chunks - from));
    for (size_t j = 0; j < readers.size(); ++j)
      if (from + j > 0) readers[j] = std::make_unique<Reader>(text, first);
    return readers;
  };
  // Reads the round's chunks; false where one is not clean.
  const auto read = [&](size_t from, std::vector<std::unique_ptr<Reader>>& readers) {
    std::vector<char> clean(readers.size(), 0);
    InParallel(readers.size(), [&](size_t j) {
      const size_t k = from + j;
      const size_t begin = k == 0 ? header.Offset() : starts[k - 1];
      const size_t end = k < starts.size() ? starts[k] : text.size();
      Reader& reader = k == 0 ? first : *readers[j];
      CsvRows rows(text.substr(0, end), begin);
      reader.ReadRows(rows);
      reader.EndChunk();
      clean[j] = reader.Clean(rows);
    });
    return std::find(clean.begin(), clean.end(), 0) == clean.end();
  };
  std::vector<std::unique_ptr<Reader>> current = readersFrom(0);
  bool clean = read(0, current);
  for (size_t from = 0; clean && from < chunks; from += round) {
    StopIfAsked(options, 0);
    std::vector<std::unique_ptr<Reader>> next;
    bool nextClean = true;
    std::exception_ptr raised;
    std::jthread reading;
    if (from + round < chunks) {
      next = readersFrom(from + round);
      reading = std::jthread([&] {
        try {
          nextClean = read(from + round, next);
        } catch (...) {
          raised = std::current_exception();
        }
      });
    }
    for (std::unique_ptr<Reader>& chunk : current) {
      clean = clean && (!chunk || first.Merge(*chunk));
      chunk.reset();
    }
    if (reading.joinable()) reading.join();
    if (raised) std::rethrow_exception(raised);
    clean = clean && nextClean;
    current = std::move(next);
  }
  if (!clean) return std::nullopt;
  return first.FinishMerged();
}

// Chunks large enough to be worth a thread each, of at least 1 MiB: eight rounds of one for each
// core.
size_t ChunkBytesFor(size_t size) {
  const size_t cores = std::max<unsigned>(1, std::thread::hardware_concurrency());
  return std::max<size_t>(size_t{1} << 20, size / (8 * cores) + 1);
}

PlanRead ReadCsv(std::string_view text, size_t chunkBytes, const PlanReadOptions& options) {
  const std::vector<size_t> cuts = CsvCuts(text, chunkBytes);
  if (!cuts.empty())
    if (std::optional<PlanRead> read = ReadInChunks(text, cuts, options)) return std::move(*read);
  return Reader(text, options).Read();
}

} // namespace

PlanRead ReadCsvPlan(std::string_view text, const PlanReadOptions& options) {
  // Patterns handed on go in the file's order, from one reading.
  if (options.pattern) return Reader(text, options).Read();
  return ReadCsv(text, ChunkBytesFor(text.size()), options);
}

PlanRead ReadCsvPlan(std::string_view text, size_t chunkBytes) {
  return ReadCsv(text, chunkBytes, {});
}

} // namespace RodDisplay
