/*
 * Turns lengths, patterns, offcuts and totals into the phrases shown for a plan. The Append
 * functions write into a string the caller already has, and the length functions that return a
 * string give the same text. Headings, descriptions and cut lists are put together from these, so
 * a length reads alike in each. Pattern and piece indices count from 0 in the code and from 1 in
 * the text.
 */
#include <RodDisplay/planfigure/PlanText.h>

#include <RodDisplay/plan/PlanFigures.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <map>
#include <utility>

namespace RodDisplay {

namespace {

// The number as QString::number and an unpadded "%1" give it.
void AppendNumber(QString& to, int64_t number) {
  // The longest 64-bit value takes 20 characters with its minus sign, so the conversion cannot run
  // out of room. No terminating zero is written, so the length comes from the end pointer.
  char digits[24];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  to.append(QLatin1StringView(digits, end - digits));
}

} // namespace

QString PlanString(const std::string& text) {
  return QString::fromStdString(text);
}

QString ElidedText(const QString& text) {
  if (text.size() <= MaxDrawnText) return text;
  // One place is left for the ellipsis, so the result stays within MaxDrawnText.
  qsizetype cut = MaxDrawnText - 1;
  // If the first character dropped is the low half of a pair, its high half would be the last one
  // kept. With 201 characters the cut is at 199; a low surrogate there moves it to 198, and both
  // halves go.
  if (text[cut].isLowSurrogate()) --cut;
  return text.left(cut) + QChar(0x2026);
}

void AppendPlanString(QString& to, std::string_view text) {
  // ASCII bytes mean the same in Latin-1 and UTF-8, so they need no decoding. One byte of 0x80 or
  // more sends the whole text through the UTF-8 decoder.
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  const auto size = static_cast<qsizetype>(text.size());
  if (ascii)
    to.append(QLatin1StringView(text.data(), size));
  else
    to.append(QString::fromUtf8(text.data(), size));
}

QString LengthNumber(const CutPlan& plan, int64_t steps) {
  const StepsText number = StepsChars(steps, plan.decimals);
  return QString::fromLatin1(number.chars, static_cast<qsizetype>(number.size));
}

void AppendLengthNumber(QString& to, const CutPlan& plan, int64_t steps) {
  const StepsText number = StepsChars(steps, plan.decimals);
  to.append(QLatin1StringView(number.chars, static_cast<qsizetype>(number.size)));
}

void AppendLengthText(QString& to, const CutPlan& plan, int64_t steps) {
  AppendLengthNumber(to, plan, steps);
  // Without a unit the text ends at the number, with no trailing space.
  if (plan.unit.empty()) return;
  to.append(u' ');
  AppendPlanString(to, plan.unit);
}

QString LengthText(const CutPlan& plan, int64_t steps) {
  QString text;
  AppendLengthText(text, plan, steps);
  return text;
}

QString PatternHeading(const CutPlan& plan, const PatternGroup& group) {
  const StockKind& stock = plan.stocks[PatternOf(plan, group).stock];
  QString text;
  text.reserve(64);
  text.append(QLatin1StringView("Pattern "));
  AppendNumber(text, static_cast<int64_t>(group.first + 1));
  text.append(QStringView(u" · "));
  if (!stock.label.empty()) {
    AppendPlanString(text, stock.label);
    text.append(QLatin1StringView(", "));
  }
  AppendLengthText(text, plan, stock.length);
  if (group.patterns > 1) {
    text.append(QLatin1StringView(" ("));
    AppendNumber(text, static_cast<int64_t>(group.patterns));
    text.append(QLatin1StringView(" patterns alike)"));
  }
  return text;
}

QString RodsBadge(const PatternGroup& group) {
  QString text = QStringLiteral("x ");
  AppendNumber(text, group.rods);
  return text;
}

QString DescribePattern(const CutPlan& plan, const PatternGroup& group) {
  const PlanPattern& p = PatternOf(plan, group);
  const size_t cuts = plan.cutPositions(p).size();
  QStringList pieces;
  for (const PlanPiece& piece : p.pieces)
    pieces << LengthNumber(plan, piece.length);
  // One multi-argument arg(): a unit such as "%1" is then text, never a place for the next.
  QString text =
      QStringLiteral("Pattern %1, %2 stock, cut %3 %4: pieces %5; offcut %6")
          .arg(QString::number(group.first + 1), LengthText(plan, plan.stocks[p.stock].length),
               QString::number(cuts), cuts == 1 ? QStringLiteral("time") : QStringLiteral("times"),
               pieces.join(QStringLiteral(", ")), LengthText(plan, plan.offcut(p)));
  // A group of a single rod says nothing of rods.
  if (group.rods > 1) text += QStringLiteral("; %1 rods").arg(group.rods);
  return text;
}

QString DescribePlanPiece(const CutPlan& plan, size_t pattern, size_t piece) {
  const PlanPattern& p = plan.patterns[pattern];
  const PlanSpan span = plan.pieceSpans(pattern)[piece];
  QString text = QStringLiteral("Piece %1 of %2: ").arg(piece + 1).arg(p.pieces.size());
  if (!p.pieces[piece].part.empty()) text += PlanString(p.pieces[piece].part) + ", ";
  // The part's name is joined on outside arg(), so a name holding "%1" stays as it is. Only the
  // lengths are filled in, all in one call.
  return text + QStringLiteral("%1, from %2 to %3")
                    .arg(LengthText(plan, p.pieces[piece].length), LengthNumber(plan, span.from),
                         LengthText(plan, span.to));
}

QString DescribeOffcut(const CutPlan& plan, size_t pattern) {
  const int32_t length = plan.stocks[plan.patterns[pattern].stock].length;
  const int32_t offcut = plan.offcut(pattern);
  // The offcut is the last stretch of the rod: 235 left of 6000 runs from 5765 to 6000.
  return QStringLiteral("Offcut: %1, from %2 to %3")
      .arg(LengthText(plan, offcut), LengthNumber(plan, length - offcut), LengthText(plan, length));
}

QStringList SummaryLines(const CutPlan& plan, const PlanSummary& s) {
  // Each line is one multi-argument arg(): a label or unit such as "%1" is then text, never a
  // place for the next argument.
  const auto number = [](int64_t n) { return QString::number(n); };
  QStringList used;
  for (size_t k = 0; k < plan.stocks.size(); ++k) {
    // The counts run parallel to the plan's stocks, so the summary must hold one for each kind.
    // Kinds that no rod uses are left out.
    if (s.rodsPerStock[k] == 0) continue;
    const StockKind& stock = plan.stocks[k];
    QString kind = LengthText(plan, stock.length);
    if (!stock.label.empty()) kind = PlanString(stock.label) + u' ' + kind;
    used << QStringLiteral("%1 x %2").arg(number(s.rodsPerStock[k]), kind);
  }
  QStringList lines;
  lines << QStringLiteral("%1: %2").arg(PlanString(CountOf(s.rods, "rod", "rods")),
                                        used.join(QStringLiteral(", ")));
  lines << QStringLiteral("%1, %2 of %3 stock; offcut %4, sawn %5; yield %6 %")
               .arg(PlanString(CountOf(s.pieces, "piece", "pieces")),
                    LengthText(plan, s.pieceLength), LengthText(plan, s.stockLength),
                    LengthText(plan, s.offcut), LengthText(plan, s.sawn),
                    PlanString(FormatTenths(s.yieldTenths)));
  QStringList saw;
  if (plan.kerf > 0) saw << QStringLiteral("kerf ") + LengthText(plan, plan.kerf);
  if (plan.trim > 0) saw << QStringLiteral("trim ") + LengthText(plan, plan.trim);
  // With neither kerf nor trim there is no third line, rather than an empty one.
  if (!saw.isEmpty()) lines << saw.join(QStringLiteral(", "));
  return lines;
}

QStringList CutList(const CutPlan& plan, size_t pattern) {
  return CutList(plan, plan.patterns[pattern]);
}

QStringList CutList(const CutPlan& plan, const PlanPattern& pattern) {
  QStringList lines;
  const std::vector<PlanPiece>& pieces = pattern.pieces;
  // The loop has no step of its own: each pass takes a run of equal neighbours and moves to its
  // end. Only neighbours are joined, so the cutting order survives: 1200 A, 1200 A, 950 B, 1200 A
  // gives three lines, with counts 2, 1 and 1.
  for (size_t i = 0; i < pieces.size();) {
    size_t same = i + 1;
    while (same < pieces.size() && pieces[same].length == pieces[i].length &&
           pieces[same].part == pieces[i].part)
      ++same;
    QString line =
        QString::number(same - i) + QStringLiteral(" x ") + LengthText(plan, pieces[i].length);
    if (!pieces[i].part.empty()) line += u' ' + PlanString(pieces[i].part);
    lines << line;
    i = same;
  }
  return lines;
}

QStringList CutTotals(const CutPlan& plan, size_t pattern, int64_t rods) {
  return CutTotals(plan, plan.patterns[pattern], rods);
}

QStringList CutTotals(const CutPlan& plan, const PlanPattern& pattern, int64_t rods) {
  // Unlike the cut list, equal pieces are joined wherever they stand. The totals point at the
  // pattern's pieces and the map's keys view their part names, so the pattern must stay unchanged
  // while both are in use.
  std::vector<std::pair<const PlanPiece*, int64_t>> totals;
  std::map<std::pair<std::string_view, int32_t>, size_t> at;
  for (const PlanPiece& piece : pattern.pieces) {
    // For a part and length already seen, emplace leaves the stored index alone and the size
    // passed is ignored. A new one gets the index of the total pushed next, which keeps the order
    // of first appearance.
    const auto [found, added] =
        at.emplace(std::make_pair(std::string_view(piece.part), piece.length), totals.size());
    if (added) totals.emplace_back(&piece, 0);
    // Each piece adds the rods once: 1200 A, 950 B, 1200 A over 8 rods gives 16 of the first and 8
    // of the second.
    totals[found->second].second += rods;
  }
  QStringList lines;
  for (const auto& [piece, count] : totals) {
    QString line = QString::number(count) + QStringLiteral(" x ") + LengthText(plan, piece->length);
    if (!piece->part.empty()) line += u' ' + PlanString(piece->part);
    lines << line;
  }
  return lines;
}

} // namespace RodDisplay
