/*
 * Words a plan for people: headings, row and piece descriptions, the summary and the cut list.
 * Each function reads the plan it is given and keeps no state; lengths with a unit all go through
 * LengthText, so they look alike everywhere. Pattern and piece indexes count from 0 in the
 * arguments and from 1 in the text. They are not checked here, so callers must pass indexes that
 * the plan has.
 */
#include <RodDisplay/widgets/PlanText.h>

#include <QLocale>

namespace RodDisplay {

QString PlanString(const std::string& text) {
  return QString::fromStdString(text);
}

QString LengthText(const CutPlan& plan, int64_t steps) {
  const QString number = PlanString(FormatSteps(steps, plan.decimals));
  // A plan without a unit gets the bare number, with no space trailing it.
  return plan.unit.empty() ? number : number + u' ' + PlanString(plan.unit);
}

QString PatternHeading(const CutPlan& plan, const PatternGroup& group) {
  const StockKind& stock = plan.stocks[plan.patterns[group.first].stock];
  QString text = QStringLiteral("Pattern %1 · ").arg(group.first + 1);
  // The label is appended rather than passed through arg(), so a "%1" inside it stays as written.
  // The count below is filled into its own literal for the same reason.
  if (!stock.label.empty()) text += PlanString(stock.label) + QStringLiteral(", ");
  text += LengthText(plan, stock.length);
  if (group.patterns > 1) text += QStringLiteral(" (%1 patterns alike)").arg(group.patterns);
  return text;
}

QString RodsBadge(const PatternGroup& group) {
  return QStringLiteral("x %1").arg(group.rods);
}

QString DescribePattern(const CutPlan& plan, const PatternGroup& group) {
  const PlanPattern& p = plan.patterns[group.first];
  // The cuts are counted from the pattern's cut positions, while the rods come from the group, so
  // the two numbers can differ.
  const size_t cuts = plan.cutPositions(group.first).size();
  QStringList pieces;
  for (const PlanPiece& piece : p.pieces)
    pieces << PlanString(plan.formatLength(piece.length));
  QString text = QStringLiteral("Pattern %1, %2 stock, cut %3 %4: pieces %5; offcut %6")
                     .arg(group.first + 1)
                     .arg(LengthText(plan, plan.stocks[p.stock].length))
                     .arg(cuts)
                     .arg(cuts == 1 ? QStringLiteral("time") : QStringLiteral("times"))
                     .arg(pieces.join(QStringLiteral(", ")))
                     .arg(LengthText(plan, plan.offcut(group.first)));
  if (group.rods > 1) text += QStringLiteral("; %1 rods").arg(group.rods);
  return text;
}

QString DescribePlanPiece(const CutPlan& plan, size_t pattern, size_t piece) {
  const PlanPattern& p = plan.patterns[pattern];
  // The spans run parallel to the pattern's pieces, so one index serves both.
  const PlanSpan span = plan.pieceSpans(pattern)[piece];
  QString text = QStringLiteral("Piece %1 of %2: ").arg(piece + 1).arg(p.pieces.size());
  if (!p.pieces[piece].part.empty()) text += PlanString(p.pieces[piece].part) + ", ";
  return text + QStringLiteral("%1, from %2 to %3")
                    .arg(LengthText(plan, p.pieces[piece].length),
                         PlanString(plan.formatLength(span.from)), LengthText(plan, span.to));
}

QString DescribeOffcut(const CutPlan& plan, size_t pattern) {
  const int32_t length = plan.stocks[plan.patterns[pattern].stock].length;
  const int32_t offcut = plan.offcut(pattern);
  // The offcut is the end of the rod: with a stock of 6000 and an offcut of 250 it reads from 5750
  // to 6000.
  return QStringLiteral("Offcut: %1, from %2 to %3")
      .arg(LengthText(plan, offcut), PlanString(plan.formatLength(length - offcut)),
           LengthText(plan, length));
}

QStringList SummaryLines(const CutPlan& plan, const PlanSummary& s) {
  QStringList used;
  for (size_t k = 0; k < plan.stocks.size(); ++k) {
    // rodsPerStock has one entry for each stock kind, in the plan's order; kinds that no rod uses
    // are left out.
    if (s.rodsPerStock[k] == 0) continue;
    const StockKind& stock = plan.stocks[k];
    QString kind = LengthText(plan, stock.length);
    if (!stock.label.empty()) kind = PlanString(stock.label) + u' ' + kind;
    used << QStringLiteral("%1 x %2").arg(s.rodsPerStock[k]).arg(kind);
  }
  int64_t pieces = 0;
  for (const PartCount& part : s.parts)
    pieces += part.count;
  QStringList lines;
  lines << QStringLiteral("%1 rods: %2").arg(s.rods).arg(used.join(QStringLiteral(", ")));
  lines << QStringLiteral("%1 pieces, %2 of %3 stock; offcut %4, sawn %5; yield %6 %")
               .arg(pieces)
               .arg(LengthText(plan, s.pieceLength), LengthText(plan, s.stockLength),
                    LengthText(plan, s.offcut), LengthText(plan, s.sawn))
               .arg(QLocale::c().toString(s.yieldPercent, 'f', 1));
  QStringList saw;
  if (plan.kerf > 0) saw << QStringLiteral("kerf %1").arg(LengthText(plan, plan.kerf));
  if (plan.trim > 0) saw << QStringLiteral("trim %1").arg(LengthText(plan, plan.trim));
  // The saw's line appears only when there is a kerf or a trim, so the summary has two or three
  // lines.
  if (!saw.isEmpty()) lines << saw.join(QStringLiteral(", "));
  return lines;
}

QStringList CutList(const CutPlan& plan, size_t pattern) {
  QStringList lines;
  const std::vector<PlanPiece>& pieces = plan.patterns[pattern].pieces;
  // Joins neighbouring pieces of equal length and part, keeping the order of cutting. Lengths
  // 1200, 1200, 800, 1200 of one part give counts of 2, 1 and 1: the last piece starts a line of
  // its own. A pattern without pieces gives an empty list.
  for (size_t i = 0; i < pieces.size();) {
    size_t same = i + 1;
    while (same < pieces.size() && pieces[same].length == pieces[i].length &&
           pieces[same].part == pieces[i].part)
      ++same;
    QString line = QStringLiteral("%1 x %2").arg(same - i).arg(LengthText(plan, pieces[i].length));
    if (!pieces[i].part.empty()) line += u' ' + PlanString(pieces[i].part);
    lines << line;
    // Continues at the first piece that differs; same is at least i + 1, so the loop always
    // advances.
    i = same;
  }
  return lines;
}

} // namespace RodDisplay
