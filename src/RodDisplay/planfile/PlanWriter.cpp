// Writes plan files that the readers read back as the same plan: lengths in the plan's own
// decimals (never through floating point), texts escaped or quoted as each format wants.

#include <RodDisplay/planfile/PlanFile.h>

#include <RodDisplay/platform/runtime/Errors.h>

#include <QSaveFile>

#include <cstdio>
#include <new>
#include <set>
#include <string_view>

namespace RodDisplay {

namespace {

// Decodes and encodes again: a malformed sequence decodes to a replacement character, whose bytes
// differ from the original, so the comparison fails.
bool IsUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size())).toStdString() == text;
}

// Names a stock kind for a message, counting from one: index 0 labelled "6 m bar" gives "stock 1
// (6 m bar)".
std::string StockName(const CutPlan& plan, size_t s) {
  const std::string& label = plan.stocks[s].label;
  return "stock " + std::to_string(s + 1) + (label.empty() ? "" : " (" + label + ")");
}

// What both formats need of the plan: that it validates, that its stock kinds can be told
// apart by their labels, and that its texts are UTF-8, as plan files are.
void CheckWritable(const CutPlan& plan) {
  // Json and Csv index the stock kinds by each pattern's stock without a check of their own, so
  // validation has to come first.
  const std::vector<PlanProblem> problems = plan.validate();
  if (!problems.empty()) throw Exception(problems.front().message);
  auto text = [](const std::string& value, const std::string& what) {
    if (!IsUtf8(value)) throw Exception(what + " is not UTF-8 text");
  };
  text(plan.title, "The title");
  text(plan.unit, "The unit");
  std::set<std::string_view> labels;
  for (size_t s = 0; s < plan.stocks.size(); ++s) {
    text(plan.stocks[s].label, "The label of " + StockName(plan, s));
    // Two empty labels clash like any others, so at most one stock kind may go without. The set
    // holds views into the plan's own labels, which outlive it.
    if (!labels.insert(plan.stocks[s].label).second)
      throw Exception("The label of " + StockName(plan, s) +
                      " is another stock kind's too: a plan file tells them apart by it");
  }
  for (size_t i = 0; i < plan.patterns.size(); ++i)
    for (size_t k = 0; k < plan.patterns[i].pieces.size(); ++k)
      text(plan.patterns[i].pieces[k].part,
           "The part of pattern " + std::to_string(i + 1) + ", piece " + std::to_string(k + 1));
  for (size_t o = 0; o < plan.ordered.size(); ++o)
    text(plan.ordered[o].part, "The part of ordered line " + std::to_string(o + 1));
}

std::string ColourText(uint32_t rgb) {
  // Room for '#', six digits and the closing zero. The mask keeps the number to six digits, and
  // the padding keeps it from being shorter: 0x1A gives "#00001A".
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

void AppendJsonString(std::string& to, std::string_view text) {
  to += '"';
  for (const char c : text) {
    switch (c) {
    case '"':
      to += "\\\"";
      break;
    case '\\':
      to += "\\\\";
      break;
    case '\n':
      to += "\\n";
      break;
    case '\r':
      to += "\\r";
      break;
    case '\t':
      to += "\\t";
      break;
    default:
      // The cast matters where char is signed: the bytes of a multi-byte UTF-8 character would be
      // negative there, pass as control characters and be escaped one by one. As unsigned values
      // they are 0x80 or more and are copied as they stand.
      if (static_cast<unsigned char>(c) < 0x20) {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
        to += escape;
      } else {
        to += c;
      }
    }
  }
  to += '"';
}

// Builds the JSON text by hand, so that a length goes out as the digits formatLength gives and
// never as a floating-point number. It relies on CheckWritable having passed.
std::string Json(const CutPlan& plan) {
  std::string json = "{\n";
  if (!plan.title.empty()) {
    // The title brings its own trailing comma because it comes first and may be absent; from the
    // unit on, which is always written, each member puts the comma before itself.
    json += "  \"title\": ";
    AppendJsonString(json, plan.title);
    json += ",\n";
  }
  json += "  \"unit\": ";
  AppendJsonString(json, plan.unit);
  json += ",\n  \"decimals\": " + std::to_string(plan.decimals);
  json += ",\n  \"kerf\": " + plan.formatLength(plan.kerf);
  json += ",\n  \"trim\": " + plan.formatLength(plan.trim);
  // Optional values are left out when unset, which keeps "not given" apart from a value of 0; the
  // same holds for a stock kind's available count.
  if (plan.keepLength) json += ",\n  \"keepLength\": " + plan.formatLength(*plan.keepLength);
  json += ",\n  \"stocks\": [";
  for (size_t s = 0; s < plan.stocks.size(); ++s) {
    const StockKind& stock = plan.stocks[s];
    json += s ? ",\n    {\"label\": " : "\n    {\"label\": ";
    AppendJsonString(json, stock.label);
    json += ", \"length\": " + plan.formatLength(stock.length);
    if (stock.available) json += ", \"available\": " + std::to_string(*stock.available);
    json += '}';
  }
  // The patterns come after the decimals, kerf, trim and stocks they are read in. StreamPlanFile
  // gives up on a file that has one of these later, so this order must stay.
  json += "\n  ],\n  \"patterns\": [";
  for (size_t i = 0; i < plan.patterns.size(); ++i) {
    const PlanPattern& pattern = plan.patterns[i];
    json += i ? ",\n    {\"stock\": " : "\n    {\"stock\": ";
    // A pattern names its stock by label rather than by index, which is why CheckWritable insists
    // that labels differ.
    AppendJsonString(json, plan.stocks[pattern.stock].label);
    json += ", \"repeat\": " + std::to_string(pattern.repeat) + ", \"pieces\": [";
    for (size_t k = 0; k < pattern.pieces.size(); ++k) {
      const PlanPiece& piece = pattern.pieces[k];
      json += k ? ",\n      {\"length\": " : "\n      {\"length\": ";
      json += plan.formatLength(piece.length);
      if (!piece.part.empty()) {
        json += ", \"part\": ";
        AppendJsonString(json, piece.part);
      }
      if (piece.rgb) json += ", \"colour\": \"" + ColourText(*piece.rgb) + '"';
      json += '}';
    }
    json += "\n    ]}";
  }
  json += "\n  ]";
  if (!plan.ordered.empty()) {
    json += ",\n  \"ordered\": [";
    for (size_t o = 0; o < plan.ordered.size(); ++o) {
      const OrderedPart& line = plan.ordered[o];
      json += o ? ",\n    {\"part\": " : "\n    {\"part\": ";
      AppendJsonString(json, line.part);
      json += ", \"length\": " + plan.formatLength(line.length) +
              ", \"quantity\": " + std::to_string(line.quantity) + '}';
    }
    json += "\n  ]";
  }
  return json + "\n}\n";
}

// A cell as RFC 4180 has it, quoted where the reader would otherwise split it or drop its blanks.
void AppendCsvCell(std::string& to, std::string_view text) {
  // Besides the separators, a blank at either end calls for quotes. An empty cell needs none, and
  // the test for empty must come before front() and back().
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.front() == '\t' ||
                                        text.back() == ' ' || text.back() == '\t'));
  if (!quote) {
    to += text;
    return;
  }
  to += '"';
  for (const char c : text) {
    // A quote inside a quoted cell is doubled: the text 6", long becomes "6"", long".
    if (c == '"') to += '"';
    to += c;
  }
  to += '"';
}

// The plans CSV cannot hold: its stock kinds are known only from the rows of pieces cut from
// them, in the order they first appear, by their labels, and an empty unit reads as "mm".
void CheckCsvHolds(const CutPlan& plan) {
  if (plan.unit.empty()) throw Exception("A CSV plan file cannot hold an empty unit");
  // The number of stock kinds cut so far, which is also the index of the next one expected.
  // Patterns cutting stocks 0, 1, 0, 2 pass and end with 3; patterns cutting 0 then 2 fail at the
  // second, where 1 is expected.
  size_t listed = 0;
  for (const PlanPattern& pattern : plan.patterns) {
    if (pattern.stock > listed)
      throw Exception("A CSV plan file lists the stock kinds in the order the patterns first cut "
                      "them: " +
                      StockName(plan, listed) + " comes before " + StockName(plan, pattern.stock) +
                      " but is cut after it");
    if (pattern.stock == listed) ++listed;
  }
  // The loop has shown that every kind below `listed` is cut, so `listed` itself is the first that
  // no pattern cuts.
  if (listed < plan.stocks.size())
    throw Exception(
        "A CSV plan file holds only the stock kinds its patterns cut: no pattern cuts " +
        StockName(plan, listed));
  for (size_t s = 0; s < plan.stocks.size(); ++s)
    if (plan.stocks[s].label.empty())
      throw Exception("A CSV plan file names each stock kind: " + StockName(plan, s) +
                      " has no label");
}

// Writes one row for each piece, repeating its pattern's number, stock and repeat. Every row must
// have as many cells as the header, so a column added there needs its comma in the three places
// below that fill a row: the first piece, the later pieces and the ordered lines.
std::string Csv(const CutPlan& plan) {
  CheckCsvHolds(plan);
  // The columns of the keep length and of what was ordered only for a plan that has them, so
  // that other plans read where those columns are unknown.
  const bool keep = plan.keepLength.has_value();
  const bool ordered = !plan.ordered.empty();
  std::string csv = "pattern,stock_label,stock_length,stock_available,repeat,length,part,colour,"
                    "unit,decimals,kerf,trim,title";
  if (keep) csv += ",keep_length";
  if (ordered) csv += ",quantity";
  csv += '\n';
  // Kept outside the pattern loop: the values of the whole plan go on the first row of the file,
  // not on the first row of each pattern.
  bool first = true;
  for (size_t i = 0; i < plan.patterns.size(); ++i) {
    const PlanPattern& pattern = plan.patterns[i];
    const StockKind& stock = plan.stocks[pattern.stock];
    for (const PlanPiece& piece : pattern.pieces) {
      csv += std::to_string(i + 1) + ',';
      AppendCsvCell(csv, stock.label);
      csv += ',' + plan.formatLength(stock.length) + ',';
      if (stock.available) csv += std::to_string(*stock.available);
      csv += ',' + std::to_string(pattern.repeat) + ',' + plan.formatLength(piece.length) + ',';
      AppendCsvCell(csv, piece.part);
      csv += ',';
      if (piece.rgb) csv += ColourText(*piece.rgb);
      if (first) {
        csv += ',';
        AppendCsvCell(csv, plan.unit);
        csv += ',' + std::to_string(plan.decimals) + ',' + plan.formatLength(plan.kerf) + ',' +
               plan.formatLength(plan.trim) + ',';
        AppendCsvCell(csv, plan.title);
        if (keep) csv += ',' + plan.formatLength(*plan.keepLength);
        first = false;
      } else {
        // Five empty cells, for unit, decimals, kerf, trim and title. With the seven commas up to
        // the colour that makes twelve, for the header's thirteen fixed columns.
        csv += ",,,,,";
        if (keep) csv += ',';
      }
      // The quantity cell stays empty on a piece's row; only ordered lines fill it.
      if (ordered) csv += ',';
      csv += '\n';
    }
  }
  // What was ordered: rows of no pattern, a part, a length and a quantity.
  for (const OrderedPart& line : plan.ordered) {
    // Five commas skip the pattern, the three stock cells and the repeat, so that the length lands
    // in the same column as a piece's length.
    csv += ",,,,," + plan.formatLength(line.length) + ',';
    AppendCsvCell(csv, line.part);
    // Six commas pass over the colour and the five cells of the whole plan; the quantity then
    // brings its own comma.
    csv += ",,,,,,";
    if (keep) csv += ',';
    csv += ',' + std::to_string(line.quantity) + '\n';
  }
  return csv;
}

} // namespace

std::string WritePlanText(const CutPlan& plan, PlanFormat format) {
  // Checked before either format is built, since both take valid indexes, distinct labels and
  // UTF-8 texts for granted.
  CheckWritable(plan);
  return format == PlanFormat::Json ? Json(plan) : Csv(plan);
}

QString WritePlanFile(const CutPlan& plan, const QString& path) {
  try {
    const PlanFormat format = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)
                                  ? PlanFormat::Csv
                                  : PlanFormat::Json;
    // The text is complete before the file is opened, so a plan that cannot be written leaves a
    // file already at `path` as it was.
    const std::string text = WritePlanText(plan, format);
    QSaveFile file(path);
    // A short write counts as a failure too. Returning without a successful commit discards the
    // temporary file and leaves the target alone.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
      return path + QStringLiteral(": cannot write: ") + file.errorString();
    return {};
  } catch (const std::bad_alloc&) {
    // Running out of memory while the text is built becomes a message like the other failures, so
    // the caller has just the returned line to look at.
    return path + QStringLiteral(": ") + QString::fromStdString(EOutOfMemory().Message());
  } catch (const Exception& error) {
    return path + QStringLiteral(": ") + QString::fromStdString(error.Message());
  }
}

} // namespace RodDisplay
