#include <RodDisplay/planfigure/PlanLayout.h>

#include <RodDisplay/planfigure/PlanText.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace RodDisplay {

PlanMetrics::PlanMetrics(int lineHeight, std::function<int(const QString&)> width)
    : textWidth(std::move(width)), line(lineHeight), margin(std::max(8, lineHeight)),
      headingHeight(lineHeight + lineHeight / 2), tierHeight(lineHeight + 3),
      leaderGap(std::max(4, lineHeight / 3)), rodDiameter(std::max(14, lineHeight * 3 / 2)),
      rodImageHeight(rodDiameter + 9), tickHeight(6), rowGap(lineHeight), labelGap(4) {}

PlanFrame::PlanFrame(const CutPlan& plan, int width, PlanScale s, const PlanMetrics& m)
    : contentWidth(width), longest(1), scale(s) {
  for (const StockKind& stock : plan.stocks)
    longest = std::max(longest, stock.length);
  // The end faces reach a fifth of the diameter past either end of the rod.
  const int ends = m.rodDiameter / 5 + 2;
  rodX = m.margin + ends;
  room = std::max(16, width - 2 * rodX);
}

double RowLayout::xOf(int64_t steps) const {
  return rodX + static_cast<double>(steps) * rodLength / stockLength;
}

MeasuredText PieceLabelText(const CutPlan& plan, const PlanPiece& piece, double pieceWidth,
                            const PlanMetrics& m) {
  QString text;
  // Room for the longest number, a space and the part, so that the text is made once.
  text.reserve(static_cast<qsizetype>(sizeof(StepsText::chars) + 1 + piece.part.size()));
  AppendLengthNumber(text, plan, piece.length);
  if (!piece.part.empty()) {
    const qsizetype length = text.size();
    text += u' ';
    AppendPlanString(text, piece.part);
    const int width = m.textWidth(text);
    if (width + m.labelGap <= pieceWidth) return {std::move(text), width};
    text.truncate(length);
  }
  const int width = m.textWidth(text);
  return {std::move(text), width};
}

std::vector<QString> WrapList(const QString& lead, const std::vector<QString>& words, int width,
                              const PlanMetrics& m) {
  const QLatin1StringView comma(", ");
  // Most lists fit on one line: measured whole, each of its beginnings fits too.
  qsizetype size = lead.size();
  for (const QString& word : words)
    size += comma.size() + word.size();
  QString whole;
  whole.reserve(size);
  whole += lead;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) whole += comma;
    whole += words[i];
  }
  if (m.textWidth(whole) <= width) return {whole};
  std::vector<QString> lines;
  QString line = lead;
  bool first = true;
  for (const QString& word : words) {
    if (first) {
      line += word;
      first = false;
      continue;
    }
    // Every line but the last ends in a comma: the longer line is measured with its own.
    const qsizetype shorter = line.size();
    line += comma;
    line += word;
    line += u',';
    if (m.textWidth(line) > width) {
      line.truncate(shorter + 1);
      lines.push_back(line);
      line = word;
    } else {
      line.chop(1);
    }
  }
  lines.push_back(line);
  return lines;
}

int RodImageWidth(int length, int32_t total) {
  // The rod's drawing spans nine tenths of its picture, with its scale held as a Single: the
  // first width whose span, so rounded, ends the rod exactly `length` pixels from its start.
  const int first = (length * 10 + 8) / 9;
  for (int width = first; width < first + 4; ++width) {
    const float span = static_cast<float>(width * 9 / 10);
    const float scale = static_cast<float>(static_cast<long double>(span) / total);
    if (static_cast<int64_t>(static_cast<long double>(total) * scale) == length) return width;
  }
  return first;
}

namespace {

// Places the labels in tiers above the rod, left to right. A label that fits over its piece
// stands centred on it in the lowest tier. Any other is lifted: it goes to the lowest tier above
// where it clears the label before it, its box ending at its piece's middle, from where its
// leader runs down to the rod. Boxes end at or before their own anchors and the lower tiers are
// kept clear up to every leader that crosses them, so no leader runs through a label. Only a
// label too wide for the room left of its anchor (at the row's start) may have to stand across
// a later leader; it is then placed above every tier.
int PlaceLabels(std::vector<PlanLabel>& labels, int rowWidth, const PlanMetrics& m) {
  // Each label opens at most one tier.
  std::vector<double> right;
  right.reserve(labels.size());
  auto tier = [&](size_t t) -> double& {
    while (right.size() <= t)
      right.push_back(-1e18);
    return right[t];
  };
  for (PlanLabel& label : labels) {
    const int width = label.box.width();
    const double anchor = label.anchor;
    if (!label.leader) {
      const int left = static_cast<int>(std::lround(anchor - width / 2.0));
      if (tier(0) + m.labelGap <= left) {
        label.tier = 0;
        label.box.moveLeft(left);
        tier(0) = left + width;
        continue;
      }
      label.leader = true;
    }
    int left = static_cast<int>(std::floor(anchor)) - width;
    const bool squeezed = left < 0;
    if (squeezed) left = std::min(0, rowWidth - width);
    // A fresh tier above the others always clears: every lower box and leader ends left of
    // this anchor.
    size_t t = 1;
    for (; t < right.size(); ++t) {
      if (right[t] + m.labelGap > left) continue;
      bool clear = true;
      for (size_t below = 0; below < t && clear; ++below)
        clear = right[below] < anchor;
      if (clear) break;
    }
    label.tier = static_cast<int>(t);
    label.box.moveLeft(left);
    tier(t) = left + width;
    for (size_t below = 0; below < t; ++below)
      right[below] = std::max(right[below], anchor);
  }
  return static_cast<int>(right.size());
}

} // namespace

namespace {

// Empties the row, keeping the room its vectors hold.
void ClearKeepingRoom(RowLayout& row) {
  RowLayout empty;
  auto keep = [](auto& kept, auto& into) {
    kept.clear();
    into = std::move(kept);
  };
  keep(row.segments, empty.segments);
  keep(row.segmentPiece, empty.segmentPiece);
  keep(row.pieceFrom, empty.pieceFrom);
  keep(row.pieceTo, empty.pieceTo);
  keep(row.cutX, empty.cutX);
  keep(row.kerfFrom, empty.kerfFrom);
  keep(row.labels, empty.labels);
  keep(row.cutLines, empty.cutLines);
  row = std::move(empty);
}

} // namespace

RowLayout LayoutRow(const CutPlan& plan, const PatternGroup& group, const PlanFrame& frame,
                    const PlanMetrics& m, bool cutPositions) {
  RowLayout row;
  LayoutRowOver(row, plan, group, frame, m, cutPositions);
  return row;
}

void LayoutRowOver(RowLayout& row, const CutPlan& plan, const PatternGroup& group,
                   const PlanFrame& frame, const PlanMetrics& m, bool cutPositions) {
  const size_t index = group.first;
  const PlanPattern& pattern = plan.patterns[index];
  ClearKeepingRoom(row);
  row.heading = PatternHeading(plan, group);
  row.badge = RodsBadge(group);
  row.stockLength = plan.stocks[pattern.stock].length;
  row.rodX = frame.rodX;
  row.rodLength =
      frame.scale == PlanScale::FitEach
          ? frame.room
          : std::max(1, static_cast<int>(std::lround(static_cast<double>(row.stockLength) *
                                                     frame.room / frame.longest)));
  row.imageWidth = RodImageWidth(row.rodLength, row.stockLength);
  row.imageLeft = row.rodX - row.imageWidth / 20;

  const std::vector<PlanSpan> spans = plan.pieceSpans(index);
  row.cuts = plan.cutPositions(index);
  const int32_t offcut = plan.offcut(index);
  row.pieceFrom.reserve(spans.size());
  row.pieceTo.reserve(spans.size());
  row.cutX.reserve(row.cuts.size());
  row.kerfFrom.reserve(row.cuts.size());
  row.segments.reserve(row.cuts.size() + 1);
  row.segmentPiece.reserve(row.cuts.size() + 1);
  row.labels.reserve(pattern.pieces.size() + 1);
  for (const PlanSpan& s : spans) {
    row.pieceFrom.push_back(row.xOf(s.from));
    row.pieceTo.push_back(row.xOf(s.to));
  }
  row.trimTo = row.xOf(plan.trim);
  row.offcutFrom = row.xOf(row.stockLength - offcut);
  row.offcutTo = row.xOf(row.stockLength);

  // The segments between cuts, and what each holds.
  int32_t at = 0;
  size_t piece = 0;
  auto addSegment = [&](int32_t to) {
    if (to <= at) return;
    int holds = -2;
    if (at < plan.trim)
      holds = -1;
    else if (piece < spans.size() && at <= spans[piece].from && spans[piece].from < to)
      holds = static_cast<int>(piece++);
    row.segments.push_back(to - at);
    row.segmentPiece.push_back(holds);
    at = to;
  };
  for (int32_t cut : row.cuts) {
    row.cutX.push_back(row.xOf(cut));
    // The kerf runs from the end of the piece the cut follows to the cut's position; the trim's
    // cut takes none of its own.
    const bool afterPiece = at >= plan.trim && piece < spans.size();
    row.kerfFrom.push_back(row.xOf(afterPiece ? spans[piece].to : cut));
    addSegment(cut);
  }
  addSegment(row.stockLength);

  // The labels, first laid out in one line over their pieces, then sorted into tiers.
  for (size_t i = 0; i < pattern.pieces.size(); ++i) {
    const double width = row.pieceTo[i] - row.pieceFrom[i];
    MeasuredText text = PieceLabelText(plan, pattern.pieces[i], width, m);
    PlanLabel label;
    label.text = std::move(text.text);
    label.piece = static_cast<int>(i);
    label.anchor = (row.pieceFrom[i] + row.pieceTo[i]) / 2;
    label.box = QRect(0, 0, text.width, m.line);
    label.leader = text.width + m.labelGap > width;
    row.labels.push_back(std::move(label));
  }
  if (offcut > 0) {
    PlanLabel label;
    label.text = QStringLiteral("offcut ");
    AppendLengthText(label.text, plan, offcut);
    label.anchor = (row.offcutFrom + row.offcutTo) / 2;
    const int textWidth = m.textWidth(label.text);
    label.box = QRect(0, 0, textWidth, m.line);
    label.leader = textWidth + m.labelGap > row.offcutTo - row.offcutFrom;
    row.labels.push_back(std::move(label));
  }
  row.tiers = PlaceLabels(row.labels, frame.contentWidth, m);

  const int labelsTop = m.headingHeight;
  for (PlanLabel& label : row.labels)
    label.box.moveTop(labelsTop + (row.tiers - 1 - label.tier) * m.tierHeight);
  row.imageTop = labelsTop + row.tiers * m.tierHeight + m.leaderGap - 7;
  // As the rod's drawing places its body in its picture: from 7 to 5 + its diameter.
  row.bodyTop = row.imageTop + 7;
  row.bodyBottom = row.imageTop + 5 + m.rodDiameter;
  row.cutTop = row.bodyBottom + m.tickHeight + 2;
  int bottom = row.cutTop;
  if (cutPositions && !row.cuts.empty()) {
    std::vector<QString> words;
    words.reserve(row.cuts.size());
    for (int32_t cut : row.cuts)
      words.push_back(LengthNumber(plan, cut));
    row.cutLines = WrapList(QStringLiteral("Cut at "), words, frame.contentWidth - 2 * m.margin, m);
    bottom += static_cast<int>(row.cutLines.size()) * m.line;
  }
  row.height = bottom + m.rowGap;
}

} // namespace RodDisplay
