/*
 * Turns a cutting plan into paint: the header with title, summary, colour legend and optional
 * parts list, and the rows, a rod picture with its labels, brackets and cut lines. Colours are
 * handed out first, then LayoutHeader fixes the header's positions, which paintHeader follows; a
 * row arrives already laid out as a RowLayout. The rod is drawn by the components' tRod on its own
 * canvas and copied into the painter as a picture. The item counters walk the same data as the
 * painting methods, so a change to what is painted needs the same change in the counts.
 */
#include <RodDisplay/planfigure/PlanScene.h>

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/planfigure/PlanParts.h>
#include <RodDisplay/planfigure/PlanPixels.h>
#include <RodDisplay/planfigure/PlanText.h>
#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/graphics/Recording.h>
#include <RodDisplay/platform/pictures/ImagePainting.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>
#include <RodDisplay/platform/qtdraw/TextPainter.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

namespace RodDisplay {

namespace {

// Light enough for the rod's black outlines and apart from each other and from the offcut's
// silver.
constexpr QRgb kPartColors[] = {0x7FB3E6, 0xF2B36B, 0x8CD17D, 0xE58A8A, 0xB59BDB, 0xE6D36B,
                                0x6BD1C8, 0xD99BC6, 0xA8C26B, 0xC9A27E, 0x7F9FD9, 0xD9C09B};

// TColor holds red in its lowest byte and blue in its third, the reverse of QRgb: 0x7FB3E6 becomes
// 0xE6B37F. Alpha is dropped.
TColor ToTColor(const QColor& color) {
  return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
         static_cast<TColor>(color.blue()) << 16;
}

// Only the top left corner of the box is used: the text is neither wrapped nor clipped to it, so a
// caller passes text already fitted, and may give a box wider than the space left.
void DrawText(QPainter& painter, const QRect& box, const QString& whole,
              PlanTexts* texts = nullptr) {
  const QString text = ElidedText(whole);
  if (texts)
    texts->draw(painter, box.topLeft(), text);
  else
    DrawTextLine(painter, QPointF(box.left(), box.top() + QFontMetrics(painter.font()).ascent()),
                 text);
}

} // namespace

PlanStyle PlanStyle::FromPalette(const QPalette& palette, const QFont& font) {
  PlanStyle style;
  style.base = palette.color(QPalette::Base);
  style.text = palette.color(QPalette::Text);
  style.mid = palette.color(QPalette::Mid);
  style.highlight = palette.color(QPalette::Highlight);
  style.highlightedText = palette.color(QPalette::HighlightedText);
  style.font = font;
  style.bold = font;
  style.bold.setBold(true);
  return style;
}

// Fixed colours, so that a saved or printed plan does not follow the desktop's theme. The
// palette's constructor takes text sixth and base eighth but has no argument for the highlight
// pair, which is set separately.
PlanStyle PlanStyle::Paper(const QFont& font) {
  QPalette paper(Qt::black, QColor(0xE0E0E0), Qt::white, QColor(0x808080), QColor(0xA0A0A0),
                 Qt::black, Qt::white, Qt::white, Qt::white);
  paper.setColor(QPalette::Highlight, QColor(0x30, 0x60, 0xA0));
  paper.setColor(QPalette::HighlightedText, Qt::white);
  return FromPalette(paper, font);
}

// Palette colours go out in the order of the plan's patterns and their pieces, so the same plan
// gets the same colours again.
PartColors::PartColors(const CutPlan& plan) {
  for (const PlanPattern& pattern : plan.patterns)
    add(pattern);
}

// The first piece met of a part decides its legend entry; later ones are skipped. A piece with a
// colour of its own takes none from the palette, so next_ counts just the parts without one. The
// palette has twelve colours and then starts over: the thirteenth such part shares the first one's
// colour.
void PartColors::add(const PlanPattern& pattern) {
  for (const PlanPiece& piece : pattern.pieces) {
    if (byPart_.count(piece.part)) continue;
    const QColor color = piece.rgb ? QColor::fromRgb(*piece.rgb)
                                   : QColor::fromRgb(kPartColors[next_++ % std::size(kPartColors)]);
    byPart_.emplace(piece.part, color);
    legend_.emplace_back(piece.part.empty() ? QStringLiteral("(no part)") : PlanString(piece.part),
                         color);
  }
}

// The piece's own colour goes before its part's. A part that was never added gets the first
// palette colour instead of failing.
QColor PartColors::of(const PlanPiece& piece) const {
  if (piece.rgb) return QColor::fromRgb(*piece.rgb);
  const auto found = byPart_.find(piece.part);
  return found == byPart_.end() ? QColor::fromRgb(kPartColors[0]) : found->second;
}

// Measures and places the header without painting: y runs down past the title, the summary, the
// legend and the parts, and ends as the height. A null partsList leaves header.parts empty, which
// paintHeader takes as no parts section.
HeaderLayout LayoutHeader(const CutPlan& plan, const PlanSummary& summary, const PartColors& colors,
                          const PartShortForms& shortForms, int width, const PlanMetrics& m,
                          const std::vector<PartsListEntry>* partsList) {
  HeaderLayout header;
  const int lineWidth = std::max(1, width - 2 * m.margin);
  // The title is bold and a quarter larger than the text it is measured as.
  header.title = ElideText(plan.title.empty() ? QStringLiteral("Cutting plan")
                                              : ElidedText(PlanString(plan.title)),
                           lineWidth * 6 / 10, m);
  for (const QString& line : SummaryLines(plan, summary))
    for (QString& wrapped : WrapWords(line, lineWidth, m))
      header.lines << std::move(wrapped);
  // The first two terms and the line step are repeated in paintHeader, which has to start its
  // lines at the same place; the last half line is the gap above the legend.
  int y =
      m.margin / 2 + m.headingHeight + static_cast<int>(header.lines.size()) * m.line + m.line / 2;
  int x = m.margin;
  const int swatch = m.line - 2;
  // Places one swatch and moves x past it. With lines of 16 pixels and a text of 60, the swatch
  // takes 14 + 4 + 60 = 78 and the next starts 94 further on. The test for x > m.margin keeps an
  // entry that opens a line from wrapping again and leaving an empty line.
  auto add = [&](const QString& text, const QColor& color, bool hatched) {
    const QString shown = ElideText(ElidedText(text), lineWidth - swatch - 4, m);
    const int w = swatch + 4 + m.textWidth(shown);
    if (x > m.margin && x + w > width - m.margin) {
      x = m.margin;
      y += m.line + 2;
    }
    header.legend.push_back({QRect(x, y, w, m.line), color, shown, hatched});
    x += w + m.line;
  };
  for (const auto& [part, color] : colors.legend()) {
    const QString shortForm = shortForms.of(part.toStdString());
    add(shortForm.isEmpty() ? part : shortForm + u' ' + part, color, false);
  }
  // The offcut has no colour of its own: paintHeader looks at hatched first and leaves the invalid
  // colour unread.
  add(QStringLiteral("offcut"), QColor(), true);
  y += m.line;
  if (partsList) {
    y += m.line / 2;
    header.partsTop = y;
    header.parts << QStringLiteral("Parts");
    const size_t listed = std::min(partsList->size(), MaxHeaderParts);
    header.parts += WrapPartsList(plan, std::span(partsList->data(), listed), lineWidth, m);
    // Counts the heading too, so the entries in columns are 1 up to this number. The "... and"
    // line added further down falls outside it and is painted below the columns.
    header.partsInColumns = static_cast<int>(header.parts.size());
    // As many columns as the widest line leaves room for, so that a long list stays short.
    int widest = 1;
    for (int i = 1; i < header.partsInColumns; ++i)
      widest = std::max(widest, m.textWidth(header.parts[i]));
    header.partsColumnWidth = widest + 2 * m.line;
    // The last column needs no gap after it, so one gap is added to the width before dividing.
    // With a line width of 600, lines of 16 and a widest entry of 150, a column takes 182 and 632
    // / 182 gives 3 columns.
    const int columns = std::max(1, (lineWidth + 2 * m.line) / header.partsColumnWidth);
    // Rounded up, so that no entry is left over: 10 entries in 3 columns give 12 / 3 = 4 a column.
    // With the heading alone it is 0, and paintHeader's loop then never runs to divide by it.
    header.partsPerColumn = (header.partsInColumns - 1 + columns - 1) / columns;
    y += (1 + header.partsPerColumn) * m.line;
    if (listed < partsList->size()) {
      header.parts << QStringLiteral("... and ") + QString::number(partsList->size() - listed) +
                          QStringLiteral(" more parts and lengths, every one in the PDF");
      y += m.line;
    }
  }
  header.height = y + m.rowGap;
  return header;
}

// Paints from (0, 0) with the positions LayoutHeader found. It leaves the painter's font and pen
// changed.
void PlanScene::paintHeader(QPainter& painter) const {
  const HeaderLayout& header = header_;
  const int width = options_.width;
  const PlanMetrics& m = metrics_;
  const PlanStyle& style = style_;
  painter.fillRect(QRect(0, 0, width, header.height), style.base);
  painter.setPen(style.text);
  QFont title = style.bold;
  // A font sized in points reports a pixel size of -1, so the title is enlarged in whichever unit
  // the font was given.
  if (style.bold.pixelSize() > 0)
    title.setPixelSize(style.bold.pixelSize() * 5 / 4);
  else
    title.setPointSizeF(style.bold.pointSizeF() * 1.25);
  painter.setFont(title);
  DrawText(painter, QRect(m.margin, m.margin / 2, width, m.headingHeight), header.title);
  painter.setFont(style.font);
  int y = m.margin / 2 + m.headingHeight;
  for (const QString& line : header.lines) {
    DrawText(painter, QRect(m.margin, y, width, m.line), line);
    y += m.line;
  }
  const int swatch = m.line - 2;
  for (const HeaderLayout::Swatch& s : header.legend) {
    const QRect box(s.box.left(), s.box.top() + 1, swatch, swatch);
    if (s.hatched) {
      // The silver and black hatch match the look of waste on the rods themselves.
      painter.fillRect(box, QColor(0xC0C0C0));
      // A QRect's right() and bottom() are its last pixels inside, hence the added 1 for the far
      // edges.
      PaintHatch(painter, box.left(), box.right() + 1, box.top(), box.bottom() + 1, 0, Qt::black);
    } else {
      painter.fillRect(box, s.color);
    }
    painter.setPen(style.text);
    painter.drawRect(box);
    DrawText(painter, s.box.adjusted(swatch + 4, 0, 0, 0), s.text);
  }
  if (header.parts.isEmpty()) return;
  painter.setFont(style.bold);
  DrawText(painter, QRect(m.margin, header.partsTop, width, m.line), header.parts[0]);
  painter.setFont(style.font);
  for (int i = 1; i < header.partsInColumns; ++i) {
    // Entries run down a column before the next one starts: with 4 a column, entry 6 lands in the
    // second column, on its second line.
    const int column = (i - 1) / header.partsPerColumn;
    const int line = (i - 1) % header.partsPerColumn;
    DrawText(painter,
             QRect(m.margin + column * header.partsColumnWidth,
                   header.partsTop + (1 + line) * m.line, width, m.line),
             header.parts[i]);
  }
  int below = header.partsTop + (1 + header.partsPerColumn) * m.line;
  for (int i = header.partsInColumns; i < static_cast<int>(header.parts.size()); ++i) {
    DrawText(painter, QRect(m.margin, below, width, m.line), header.parts[i]);
    below += m.line;
  }
}

namespace {

// The components' rod with the row's cuts, its pieces filled with their colours, drawn in the
// rod that `pixels` keeps.
tRod& DrawRod(PlanPixels& pixels, const PlanScene& scene, const PatternGroup& group,
              const RowLayout& row) {
  const PlanMetrics& m = scene.metrics();
  // The rod belongs to `pixels` and is reused, so the reference holds one row's drawing until the
  // next row is drawn with the same pixels.
  tRod& rod = pixels.rod(row.imageWidth, m.rodImageHeight);
  rod.BackColor = ToTColor(scene.style().base);
  rod.ShowLengths = false;
  // The thickness is the diameter whatever the rod's length.
  rod.DiameterRatio = static_cast<float>((m.rodDiameter + 0.5) / std::max(1, row.rodLength));
  TRodLengths lengths;
  lengths.SetLength(static_cast<int32_t>(row.segments.size()));
  for (size_t i = 0; i < row.segments.size(); ++i)
    lengths[static_cast<int32_t>(i)] = row.segments[i];
  rod.LoadLengths(lengths);
  rod.DrawRod();

  const std::vector<PlanPiece>& pieces = PatternOf(scene.plan(), group).pieces;
  // The fill's seed is moved right of the piece's middle by a fifth of the diameter, the same
  // fifth that paintRow gives the hatch. A piece from 100 to 200 on a rod 30 thick is seeded at
  // 156.
  const int32_t halfWidth = rod.RodDiameter / 5;
  const int32_t seedY = rod.RodTop + rod.RodDiameter / 2;
  TCanvas& canvas = rod.Canvas();
  // Segment k ends at cut k and starts at the cut before it, or at the rod's left end for the
  // first. What follows the last cut is not filled here. segmentPiece needs an entry for each cut;
  // a negative one means that no piece lies there.
  for (int32_t k = 0; k < rod.CutX.Length(); ++k) {
    const int holds = row.segmentPiece[static_cast<size_t>(k)];
    const int32_t left = k == 0 ? rod.RodLeft : rod.CutX[k - 1];
    const int32_t right = rod.CutX[k];
    // A piece too narrow to have a pixel between its cut lines shows as those lines.
    if (holds < 0 || right - left < 4) continue;
    canvas.Brush.Color = ToTColor(scene.colors().of(pieces[static_cast<size_t>(holds)]));
    // A surface fill spreads as long as it meets silver, so the drawn outlines bound it. It must
    // therefore come after DrawRod, while the piece still has the rod's silver.
    canvas.FloodFill((left + right) / 2 + halfWidth, seedY, clSilver, TFillStyle::fsSurface);
  }
  return rod;
}

void PaintRod(QPainter& painter, const PlanScene& scene, const PatternGroup& group,
              const RowLayout& row, PlanPixels* kept) {
  // Without kept pixels a set is made for this one call; it has to outlive PaintImage, since `rod`
  // refers into it.
  std::optional<PlanPixels> own;
  tRod& rod = DrawRod(kept ? *kept : own.emplace(), scene, group, row);
  // Moved there and back by whole pixels, cheaper than saving the painter's whole state.
  painter.translate(row.imageLeft, row.imageTop);
  PaintImage(painter, rod);
  painter.translate(-row.imageLeft, -row.imageTop);
}

} // namespace

// Paints one row with its top left corner at (0, 0), so the caller moves the painter. `row` must
// be the layout of this same `group`, as its segments index the group's pieces. With kept_, the
// rod and the texts' measures are reused from row to row, though the method is const.
void PlanScene::paintRow(QPainter& painter, const PatternGroup& group, const RowLayout& row) const {
  PlanPixels* kept = kept_.get();
  const int width = options_.rowWidth;
  const PlanMetrics& m = metrics_;
  const PlanStyle& style = style_;
  PlanTexts* texts = kept ? &kept->texts : nullptr;
  // The rod's picture is opaque: the base goes around it.
  const QRect image(row.imageLeft, row.imageTop, row.imageWidth, m.rodImageHeight);
  const QRect rowRect(0, 0, width, row.height);
  // Cut to the row so that the four fills stay inside it. If nothing of the picture lies in the
  // row, the intersection is empty, with its bottom at -1, and the last fill alone covers the
  // whole row.
  const QRect under = image & rowRect;
  painter.fillRect(QRect(0, 0, width, under.top()), style.base);
  painter.fillRect(QRect(0, under.top(), under.left(), under.height()), style.base);
  painter.fillRect(QRect(under.right() + 1, under.top(), width - under.right() - 1, under.height()),
                   style.base);
  painter.fillRect(QRect(0, under.bottom() + 1, width, row.height - under.bottom() - 1),
                   style.base);
  const QPen textPen(style.text);

  // The heading and the badge of the rods cut this way.
  painter.setFont(style.bold);
  painter.setPen(textPen);
  const QRect heading(m.margin, (m.headingHeight - m.line) / 2, width, m.line);
  DrawText(painter, heading, row.heading, texts);
  auto boldAdvance = [&](const QString& text) {
    return texts ? texts->advance(style.bold, text)
                 : QFontMetrics(style.bold).horizontalAdvance(text);
  };
  const int badgeWidth = boldAdvance(row.badge) + m.line;
  // The badge starts half a line after the heading and is a line wider than its text, which leaves
  // half a line of padding on both sides.
  const QRect badge(m.margin + boldAdvance(row.heading) + m.line / 2, heading.top() - 1, badgeWidth,
                    m.line + 2);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
  painter.setBrush(style.highlight);
  painter.drawRoundedRect(badge, badge.height() / 2.0, badge.height() / 2.0);
  // Smoothing is wanted for the badge's round ends alone; the one-pixel lines below would blur
  // with it.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(style.highlightedText);
  DrawText(painter, badge.adjusted(m.line / 2, 1, 0, 0), row.badge, texts);

  // The picture is opaque, so the hatches must be painted after it or they would be covered.
  PaintRod(painter, *this, group, row, kept);

  // Waste never by colour alone: the trim and the offcut are hatched.
  const int halfWidth = m.rodDiameter / 5;
  PaintHatch(painter, row.rodX, row.trimTo, row.bodyTop, row.bodyBottom, halfWidth, Qt::black);
  PaintHatch(painter, row.offcutFrom, row.offcutTo, row.bodyTop, row.bodyBottom, halfWidth,
             Qt::black);

  // A mark below each cut as wide as its kerf, at least a pixel.
  for (size_t i = 0; i < row.cutX.size(); ++i) {
    // For a cut at 200 whose kerf starts at 195 the mark runs from 195 to 200. With no kerf it
    // starts at 199 and is widened to 2 pixels.
    const double from = std::min(row.kerfFrom[i], row.cutX[i] - 1);
    painter.fillRect(
        QRectF(from, row.bodyBottom + 2, std::max(2.0, row.cutX[i] - from), m.tickHeight),
        style.text);
  }

  painter.setFont(style.font);
  QColor leader = style.text;
  leader.setAlphaF(0.7f);
  painter.setPen(textPen);
  for (const PlanLabel& label : row.labels) {
    // Rounded down to a whole pixel, so that the one-pixel leader fills a single column.
    const double x = std::floor(label.anchor);
    if (label.count > 1) {
      // The run's bracket just above the rod, from its first piece's start to its last's end.
      const double from = std::floor(label.from), to = std::ceil(label.to);
      painter.fillRect(QRectF(from, row.bodyTop - 4, std::max(1.0, to - from), 1), style.text);
      painter.fillRect(QRectF(from, row.bodyTop - 4, 1, 3), style.text);
      painter.fillRect(QRectF(to - 1, row.bodyTop - 4, 1, 3), style.text);
    }
    if (label.leader) {
      // A pixel wide, from below the label to above the rod (or its bracket), with a dot where it
      // meets the rod.
      const int from = label.box.bottom() + 1;
      const int to = label.count > 1 ? row.bodyTop - 4 : row.bodyTop - 1;
      painter.fillRect(QRectF(x, from, 1, to - from), leader);
      if (label.count == 1) painter.fillRect(QRectF(x - 1, row.bodyTop - 3, 3, 3), style.text);
    }
    DrawText(painter, label.box, label.text, texts);
  }
  // Each key's bracket under its pieces, its number below the bracket's start, then its lines.
  for (const PlanKey& key : row.keys) {
    const double from = std::floor(key.from), to = std::ceil(key.to);
    // This bracket lies below the rod, so its ends point up, where those of a run of labels point
    // down.
    const int y = key.marker.top() - 2;
    painter.fillRect(QRectF(from, y, std::max(1.0, to - from), 1), style.text);
    painter.fillRect(QRectF(from, y - 2, 1, 3), style.text);
    painter.fillRect(QRectF(to - 1, y - 2, 1, 3), style.text);
    DrawText(painter, key.marker, key.number, texts);
  }
  if (!row.keyLines.empty()) {
    // The key lines are stacked to end where the cut lines begin: two lines of 16 above a cutTop
    // of 180 start at 148.
    int y = row.cutTop - static_cast<int>(row.keyLines.size()) * m.line;
    for (const QString& line : row.keyLines) {
      DrawText(painter, QRect(m.margin, y, width, m.line), line, texts);
      y += m.line;
    }
  }
  int y = row.cutTop;
  for (const QString& line : row.cutLines) {
    DrawText(painter, QRect(m.margin, y, width, m.line), line, texts);
    y += m.line;
  }
}

namespace {

// A text as it is drawn, elided: one item per character.
int64_t TextItems(const QString& text) {
  return std::min(text.size(), MaxDrawnText);
}

// The hatch's lines, five units apart along a stretch, diagonals reaching over its height.
int64_t HatchItems(double from, double to, double height) {
  // A stretch of 50 on a height of 30 counts 80 / 5 + 2 = 18 lines; the 2 make up for the ends and
  // the truncated fraction. An empty or reversed stretch counts nothing.
  return to > from ? static_cast<int64_t>((to - from + height) / 5) + 2 : 0;
}

} // namespace

// Mirrors paintHeader: 1 for the background, and 2 for a swatch's fill and outline. The hatch is
// counted over the full line height, slightly more than the square painted.
int64_t PlanScene::headerItems() const {
  int64_t items = 1 + TextItems(header_.title);
  for (const QString& line : header_.lines)
    items += TextItems(line);
  for (const QString& line : header_.parts)
    items += TextItems(line);
  for (const HeaderLayout::Swatch& swatch : header_.legend)
    items += 2 + TextItems(swatch.text) +
             (swatch.hatched ? HatchItems(0, swatch.box.height(), swatch.box.height()) : 0);
  return items;
}

// Mirrors paintRow, and draws the rod as well, because the number of its drawing operations is
// known only from the recording. That overwrites the rod held in kept_ or counted_.
int64_t PlanScene::rowItems(const PatternGroup& group, const RowLayout& row) const {
  // The fills around the rod's picture, the heading, the badge and its text.
  int64_t items = 6 + TextItems(row.heading) + TextItems(row.badge);
  const double height = row.bodyBottom - row.bodyTop;
  items +=
      HatchItems(row.rodX, row.trimTo, height) + HatchItems(row.offcutFrom, row.offcutTo, height);
  items += static_cast<int64_t>(row.cutX.size());
  // A leader counts as a line and a dot even for a run, which gets no dot, so the sum may be a
  // little high but not low.
  for (const PlanLabel& label : row.labels)
    items += (label.leader ? 2 : 0) + (label.count > 1 ? 3 : 0) + TextItems(label.text);
  for (const PlanKey& key : row.keys)
    items += 3 + TextItems(key.number);
  for (const QString& line : row.keyLines)
    items += TextItems(line);
  for (const QString& line : row.cutLines)
    items += TextItems(line);
  // Made at the first count and reused for later rows, so that counting a long plan does not set
  // up a new canvas for each. As this changes the scene inside a const method, two threads must
  // not count on one scene at once.
  if (!kept_ && !counted_) counted_ = std::make_unique<PlanPixels>();
  const TRecording* recording = DrawRod(kept_ ? *kept_ : *counted_, *this, group, row).Recording();
  if (recording)
    for (const TDrawOp& op : recording->Ops()) {
      // A text operation counts once for itself and once more for each character. A canvas without
      // a recording adds nothing.
      const auto* text = std::get_if<TTextOp>(&op);
      items += 1 + (text ? static_cast<int64_t>(text->Text.size()) : 0);
    }
  return items;
}

} // namespace RodDisplay
