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

PartShortForms::PartShortForms(const CutPlan& plan) {
  for (const PlanPattern& pattern : plan.patterns)
    for (const PlanPiece& piece : pattern.pieces)
      if (!piece.part.empty() && !forms_.count(piece.part))
        forms_.emplace(piece.part, u'#' + QString::number(forms_.size() + 1));
}

QString PartShortForms::of(const std::string& part) const {
  const auto found = forms_.find(part);
  return found == forms_.end() ? QString() : found->second;
}

PartShortForms::PartShortForms(const std::vector<PartCount>& parts) {
  for (const PartCount& count : parts)
    if (!count.part.empty() && !forms_.count(count.part))
      forms_.emplace(count.part, u'#' + QString::number(forms_.size() + 1));
}

PlanFrame::PlanFrame(const CutPlan& plan, int width, PlanScale s, const PlanMetrics& m,
                     std::shared_ptr<const PartShortForms> forms)
    : contentWidth(width), longest(1), scale(s),
      shortForms(forms ? std::move(forms) : std::make_shared<const PartShortForms>(plan)) {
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

MeasuredText RunLabelText(const CutPlan& plan, const PlanPiece& piece, int count, double width,
                          const PartShortForms& shortForms, const PlanMetrics& m) {
  QString text;
  // Room for the count, the longest number, a space and the part, so that the text is made once.
  text.reserve(static_cast<qsizetype>(16 + sizeof(StepsText::chars) + piece.part.size()));
  if (count > 1) {
    text += QString::number(count);
    text += QLatin1StringView(" x ");
  }
  AppendLengthNumber(text, plan, piece.length);
  if (piece.part.empty()) return {text, m.textWidth(text)};
  const qsizetype length = text.size();
  text += u' ';
  AppendPlanString(text, piece.part);
  const int whole = m.textWidth(text);
  if (whole + m.labelGap <= width) return {std::move(text), whole};
  const QString shortForm = shortForms.of(piece.part);
  QString shorter = text.left(length + 1) + shortForm;
  const int shortWidth = m.textWidth(shorter);
  if (shortWidth >= whole) return {std::move(text), whole};
  return {std::move(shorter), shortWidth};
}

QString ElideText(const QString& text, int width, const PlanMetrics& m) {
  if (m.textWidth(text) <= width) return text;
  // The longest beginning that fits with the ellipsis, found by halving.
  const QChar ellipsis(0x2026);
  qsizetype fits = 0, over = text.size();
  while (over - fits > 1) {
    const qsizetype middle = (fits + over) / 2;
    if (m.textWidth(text.left(middle) + ellipsis) <= width)
      fits = middle;
    else
      over = middle;
  }
  // A surrogate pair is never split.
  if (fits > 0 && text[fits - 1].isHighSurrogate()) --fits;
  return text.left(fits) + ellipsis;
}

std::vector<QString> WrapWords(const QString& text, int width, const PlanMetrics& m) {
  if (m.textWidth(text) <= width) return {text};
  std::vector<QString> lines;
  QString line;
  for (const QStringView word : QStringView(text).split(u' ')) {
    const QString longer = line.isEmpty() ? word.toString() : line + u' ' + word.toString();
    if (line.isEmpty() || m.textWidth(longer) <= width) {
      line = longer;
      continue;
    }
    lines.push_back(ElideText(line, width, m));
    line = word.toString();
  }
  lines.push_back(ElideText(line, width, m));
  return lines;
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

// Places the labels in at most MaxLabelTiers tiers above the rod, left to right. A label that
// fits over what it names stands centred on it in the lowest tier. Any other is lifted: it goes
// to the lowest tier above where it clears the label before it, its box over its anchor and as
// far left as that allows, from where its leader runs down to the rod; a tier is taken only if
// every lower tier is clear up to the anchor, and it then keeps the lower tiers clear of the
// leader, so no leader runs through a label. Each label costs at most the tiers squared. A label
// that finds no tier goes to a key under the rod: a key spans the pieces from its first to its last
// label, and one whose number would not stand clear of the key before takes the new label into that
// one instead. Returns the labels still above the rod, and their tiers.
int PlaceLabels(std::vector<PlanLabel>& labels, std::vector<PlanKey>& keys, int rowWidth,
                const PlanMetrics& m) {
  std::vector<double> right;
  auto tier = [&](size_t t) -> double& {
    while (right.size() <= t)
      right.push_back(-1e18);
    return right[t];
  };
  int keyRight = INT_MIN / 2;
  int tiers = 0;
  size_t kept = 0;
  for (PlanLabel& label : labels) {
    const int width = label.box.width();
    const double anchor = label.anchor;
    bool placed = false;
    if (!label.leader) {
      const int left = static_cast<int>(std::lround(anchor - width / 2.0));
      if (tier(0) + m.labelGap <= left) {
        label.tier = 0;
        label.box.moveLeft(left);
        tier(0) = left + width;
        placed = true;
      } else {
        label.leader = true;
      }
    }
    // A lifted box may stand anywhere over its anchor: as far left as its tier allows.
    const int anchorX = static_cast<int>(std::floor(anchor));
    for (size_t t = 1; !placed && t < MaxLabelTiers; ++t) {
      const double after = std::max(tier(t) + m.labelGap, -1e9);
      const int left = std::max({static_cast<int>(std::ceil(after)), anchorX - width, 0});
      if (left > anchorX || left + width > rowWidth) continue;
      bool clear = true;
      for (size_t below = 0; below < t && clear; ++below)
        clear = tier(below) < anchor;
      if (!clear) continue;
      label.tier = static_cast<int>(t);
      label.box.moveLeft(left);
      tier(t) = left + width;
      for (size_t below = 0; below < t; ++below)
        tier(below) = std::max(tier(below), anchor + 1);
      placed = true;
    }
    if (placed) {
      tiers = std::max(tiers, label.tier + 1);
      labels[kept++] = std::move(label);
      continue;
    }
    const bool offcut = label.piece < 0;
    const int first = offcut ? -1 : label.piece;
    const int last = offcut ? -1 : label.piece + label.count - 1;
    const int markerLeft = static_cast<int>(std::floor(label.from));
    // Keys close together are one: a run of crowded pieces reads better as one list than as
    // many numbers, each of a few pieces.
    if (!keys.empty() &&
        (markerLeft < keyRight + m.labelGap || label.from - keys.back().to < 4 * m.line)) {
      PlanKey& key = keys.back();
      if (offcut)
        key.offcut = true;
      else
        key.last = last;
      key.to = label.to;
      continue;
    }
    PlanKey key;
    key.number = QString::number(keys.size() + 1);
    key.first = offcut ? 0 : first;
    key.last = offcut ? -1 : last;
    key.offcut = offcut;
    key.from = label.from;
    key.to = label.to;
    const int markerWidth = m.textWidth(key.number);
    key.marker = QRect(std::clamp(markerLeft, 0, std::max(0, rowWidth - markerWidth)), 0,
                       markerWidth, m.line);
    keyRight = key.marker.left() + markerWidth;
    keys.push_back(std::move(key));
  }
  labels.resize(kept);
  if (keys.empty()) return tiers;
  // A key that took in pieces labelled above names them already: their labels go.
  size_t k = 0;
  kept = 0;
  tiers = 0;
  for (PlanLabel& label : labels) {
    while (label.piece >= 0 && k < keys.size() && keys[k].last < label.piece)
      ++k;
    if (label.piece >= 0 && k < keys.size() && keys[k].first <= label.piece &&
        label.piece + label.count - 1 <= keys[k].last)
      continue;
    tiers = std::max(tiers, label.tier + 1);
    labels[kept++] = std::move(label);
  }
  labels.resize(kept);
  return tiers;
}

// A run of equal pieces in a key: its first piece and how many.
struct KeyRun {
  int first;
  int count;
};

bool SameRun(const PlanPattern& pattern, const KeyRun& a, const KeyRun& b) {
  const PlanPiece& x = pattern.pieces[static_cast<size_t>(a.first)];
  const PlanPiece& y = pattern.pieces[static_cast<size_t>(b.first)];
  return a.count == b.count && x.length == y.length && x.part == y.part;
}

// How often the `period` runs from `from` repeat in turn.
int Repeats(const PlanPattern& pattern, const std::vector<KeyRun>& runs, size_t from,
            size_t period) {
  const auto start = runs.begin() + static_cast<ptrdiff_t>(from);
  size_t at = from + period;
  while (at + period <= runs.size() &&
         std::equal(start, start + static_cast<ptrdiff_t>(period),
                    runs.begin() + static_cast<ptrdiff_t>(at),
                    [&](const KeyRun& a, const KeyRun& b) { return SameRun(pattern, a, b); }))
    at += period;
  return static_cast<int>((at - from) / period);
}

// The key's words: its runs of equal pieces with their parts' whole names where those leave the
// line room, else their short forms, and the offcut. Runs that come in turn, a few kinds taking
// turns three times or more ("30 left, 30 right, 30 left, ..."), are said once with their count:
// "149 x (30 left, 30 right)".
std::vector<QString> KeyWords(const CutPlan& plan, const PlanPattern& pattern, const PlanKey& key,
                              int32_t offcut, const PartShortForms& shortForms, int width,
                              const PlanMetrics& m) {
  std::vector<KeyRun> runs;
  for (int i = key.first; i <= key.last;) {
    const PlanPiece& piece = pattern.pieces[static_cast<size_t>(i)];
    int same = i + 1;
    while (same <= key.last && pattern.pieces[static_cast<size_t>(same)].length == piece.length &&
           pattern.pieces[static_cast<size_t>(same)].part == piece.part)
      ++same;
    runs.push_back({i, same - i});
    i = same;
  }
  auto text = [&](const KeyRun& run) {
    return RunLabelText(plan, pattern.pieces[static_cast<size_t>(run.first)], run.count,
                        width / 2.0, shortForms, m)
        .text;
  };
  std::vector<QString> words;
  for (size_t from = 0; from < runs.size();) {
    size_t period = 2;
    int repeats = 1;
    for (; period <= 4 && from + period <= runs.size(); ++period)
      if ((repeats = Repeats(pattern, runs, from, period)) >= 3) break;
    if (repeats < 3) {
      words.push_back(text(runs[from++]));
      continue;
    }
    QString cycle = QString::number(repeats) + QStringLiteral(" x (");
    for (size_t k = 0; k < period; ++k)
      cycle += (k ? QStringLiteral(", ") : QString()) + text(runs[from + k]);
    words.push_back(cycle + u')');
    from += period * static_cast<size_t>(repeats);
  }
  if (key.offcut) {
    QString text = QStringLiteral("offcut ");
    AppendLengthText(text, plan, offcut);
    words.push_back(std::move(text));
  }
  return words;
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
  keep(row.keys, empty.keys);
  keep(row.keyLines, empty.keyLines);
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
  const PlanPattern& pattern = PatternOf(plan, group);
  ClearKeepingRoom(row);
  row.badge = RodsBadge(group);
  // The heading leaves room for the badge beside it; the whole of it is in the tooltip's and the
  // screen reader's words.
  // Bold runs about a tenth wider than the text it is measured as.
  row.heading =
      ElideText(PatternHeading(plan, group),
                (frame.contentWidth - 3 * m.margin - m.textWidth(row.badge) - m.line) * 8 / 10, m);
  row.stockLength = plan.stocks[pattern.stock].length;
  row.rodX = frame.rodX;
  row.rodLength =
      frame.scale == PlanScale::FitEach
          ? frame.room
          : std::max(1, static_cast<int>(std::lround(static_cast<double>(row.stockLength) *
                                                     frame.room / frame.longest)));
  row.imageWidth = RodImageWidth(row.rodLength, row.stockLength);
  row.imageLeft = row.rodX - row.imageWidth / 20;

  const std::vector<PlanSpan> spans = plan.pieceSpans(pattern);
  row.cuts = plan.cutPositions(pattern);
  const int32_t offcut = plan.offcut(pattern);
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

  // The labels, one a run of equal pieces, first laid out in one line over their pieces, then
  // sorted into tiers.
  const PartShortForms& shortForms = *frame.shortForms;
  for (size_t i = 0; i < pattern.pieces.size();) {
    const PlanPiece& first = pattern.pieces[i];
    size_t same = i + 1;
    while (same < pattern.pieces.size() && pattern.pieces[same].length == first.length &&
           pattern.pieces[same].part == first.part)
      ++same;
    PlanLabel label;
    label.piece = static_cast<int>(i);
    label.count = static_cast<int>(same - i);
    label.from = row.pieceFrom[i];
    label.to = row.pieceTo[same - 1];
    const double width = label.to - label.from;
    MeasuredText text = RunLabelText(plan, first, label.count, width, shortForms, m);
    label.text = std::move(text.text);
    label.anchor = (label.from + label.to) / 2;
    label.box = QRect(0, 0, text.width, m.line);
    label.leader = text.width + m.labelGap > width;
    row.labels.push_back(std::move(label));
    i = same;
  }
  if (offcut > 0) {
    PlanLabel label;
    label.text = QStringLiteral("offcut ");
    AppendLengthText(label.text, plan, offcut);
    label.from = row.offcutFrom;
    label.to = row.offcutTo;
    label.anchor = (row.offcutFrom + row.offcutTo) / 2;
    const int textWidth = m.textWidth(label.text);
    label.box = QRect(0, 0, textWidth, m.line);
    label.leader = textWidth + m.labelGap > row.offcutTo - row.offcutFrom;
    row.labels.push_back(std::move(label));
  }
  row.tiers = PlaceLabels(row.labels, row.keys, frame.contentWidth, m);

  const int labelsTop = m.headingHeight;
  for (PlanLabel& label : row.labels)
    label.box.moveTop(labelsTop + (row.tiers - 1 - label.tier) * m.tierHeight);
  row.imageTop = labelsTop + row.tiers * m.tierHeight + m.leaderGap - 7;
  // As the rod's drawing places its body in its picture: from 7 to 5 + its diameter.
  row.bodyTop = row.imageTop + 7;
  row.bodyBottom = row.imageTop + 5 + m.rodDiameter;
  row.keyTop = row.bodyBottom + m.tickHeight + 2;
  int bottom = row.keyTop;
  const int lineWidth = frame.contentWidth - 2 * m.margin;
  if (!row.keys.empty()) {
    // All the keys in one list, each starting with its number.
    std::vector<QString> words;
    for (PlanKey& key : row.keys) {
      key.marker.moveTop(bottom + 4);
      const size_t first = words.size();
      for (QString& word : KeyWords(plan, pattern, key, offcut, shortForms, lineWidth, m))
        words.push_back(std::move(word));
      words[first].prepend(key.number + QStringLiteral(": "));
    }
    row.keyLines = WrapList(QString(), words, lineWidth, m);
    bottom += 4 + m.line + static_cast<int>(row.keyLines.size()) * m.line;
  }
  row.cutTop = bottom;
  if (cutPositions && !row.cuts.empty()) {
    std::vector<QString> words;
    words.reserve(row.cuts.size());
    for (int32_t cut : row.cuts)
      words.push_back(LengthNumber(plan, cut));
    row.cutLines = WrapList(QStringLiteral("Cut at "), words, lineWidth, m);
    bottom += static_cast<int>(row.cutLines.size()) * m.line;
  }
  row.height = bottom + m.rowGap;
}

} // namespace RodDisplay
