/*
 * Lays a plan's rods out as framed blocks, finds once where each page begins, and paints any one
 * page from that start. The constructor walks the patterns, adds up block heights and stores the
 * rod and line that open each page. paint sets a cursor at the stored place and draws blocks until
 * it meets the next page's start. Both passes rely on blockHeight and linesOf, so what paintBlock
 * draws must keep to those heights and line counts.
 */
#include <RodDisplay/plansheets/CuttingSheets.h>

#include <RodDisplay/plansheets/FitText.h>
#include <RodDisplay/plansheets/PaperText.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace RodDisplay {

namespace {

// Points.
constexpr int HeaderHeight = 36;
constexpr int HeadingHeight = 17;
constexpr int LineHeight = 13;
constexpr int BlockGap = 10;
constexpr double TickBox = 8;
constexpr double Inset = 4;

// Each page records where it starts: far past any stack of paper, and a bound on the memory.
constexpr size_t MaxSheetPages = 100'000;

// A pixel size is in the painter's own units, here points; a point size would be scaled by the
// device's resolution once more.
QFont SheetFont(int pixels, bool bold) {
  QFont font;
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

} // namespace

CuttingSheets::CuttingSheets(const CutPlan& plan, const QRectF& area, const QString& printed)
    : plan_(plan), area_(area), printed_(printed), font_(SheetFont(9, false)),
      bold_(SheetFont(10, true)), title_(SheetFont(12, true)) {
  // Rounded down so that whole-number heights cannot overrun the area. An area 770 high leaves 734
  // for blocks; a block without lines takes 40, so (734 - 40) / 13 gives 53 lines a page.
  const int64_t body = static_cast<int64_t>(std::floor(area.height())) - HeaderHeight;
  const int64_t linesOnAPage = (body - static_cast<int64_t>(blockHeight(0))) / LineHeight;
  if (linesOnAPage < 1 || area.width() < 200)
    throw Exception("The page is too small for the cutting sheets");
  starts_.push_back({});
  const auto startPage = [this](const PageStart& start) {
    if (starts_.size() == MaxSheetPages)
      throw Exception("The cutting sheets would take more than " + std::to_string(MaxSheetPages) +
                      " pages");
    starts_.push_back(start);
  };
  // `used` is the height taken on the open page and carries over from pattern to pattern; `number`
  // counts rods over the whole plan, `k` within one pattern.
  int64_t used = 0;
  int64_t number = 1;
  for (size_t p = 0; p < plan.patterns.size(); ++p) {
    const size_t lines = linesOf(p);
    const int64_t height = static_cast<int64_t>(blockHeight(lines));
    const int32_t repeat = plan.patterns[p].repeat;
    if (height <= body) {
      // As many of the pattern's rods as the page has room for, then whole pages of them.
      for (int32_t k = 1; k <= repeat;) {
        if (used + height > body) {
          startPage({{p, k, number}, 0});
          used = 0;
        }
        // At least 1, since the check above has made room for one block, so the loop moves on.
        // With 734 for blocks 118 high, ten repeats on an empty page take 6 (708 used), then open
        // a page at k = 7 for the other 4.
        const int64_t take = std::min<int64_t>((body - used) / height, repeat - k + 1);
        used += take * height;
        k += static_cast<int32_t>(take);
        number += take;
      }
      continue;
    }
    // A rod with more lines than a page holds starts a page and runs on over the next ones.
    for (int32_t k = 1; k <= repeat; ++k, ++number)
      for (size_t line = 0; line < lines; line += static_cast<size_t>(linesOnAPage)) {
        // `used` is 0 only before the plan's first block, whose page is already stored. After that
        // each stretch of lines opens its own page, and the last stretch's height stays in `used`
        // so that the next pattern can follow below it.
        if (used > 0) startPage({{p, k, number}, line});
        used = static_cast<int64_t>(
            blockHeight(std::min(lines - line, static_cast<size_t>(linesOnAPage))));
      }
  }
  rods_ = number - 1;
}

// The 1 is the row of column titles, drawn again wherever a rod is continued. Six lines make 17 +
// 13 * 7 + 10 = 118.
double CuttingSheets::blockHeight(size_t lines) const {
  return HeadingHeight + LineHeight * (1 + static_cast<double>(lines)) + BlockGap;
}

// Must agree with the order paintBlock draws in: the trim if there is one, the pieces, then the
// offcut, which has its line even when nothing is left over.
size_t CuttingSheets::linesOf(size_t pattern) const {
  return (plan_.trim > 0 ? 1 : 0) + plan_.patterns[pattern].pieces.size() + 1;
}

void CuttingSheets::paint(QPainter& painter, int page) const {
  if (page < 0 || page >= pageCount()) throw ERangeError();
  paintHeader(painter, page);
  const PageStart& start = starts_[static_cast<size_t>(page)];
  const PageStart* next =
      page + 1 < pageCount() ? &starts_[static_cast<size_t>(page) + 1] : nullptr;
  RodCursor cursor(plan_, start.place, rods_);
  size_t line = start.line;
  double top = area_.top() + HeaderHeight;
  for (; !cursor.atEnd(); cursor.next(), line = 0) {
    const SequenceRod rod = cursor.rod();
    const size_t lines = linesOf(rod.cuts->pattern);
    // The next page's start tells where to stop. If it names this rod at the line about to be
    // drawn, the whole rod belongs to that page. If it names a later line, this page draws up to
    // there: of 62 lines at 53 a page, 0 to 52 stand here and the next page starts at 53.
    const bool runsOn = next && next->place.number == rod.number;
    if (runsOn && next->line == line) break;
    const size_t stop = runsOn ? next->line : lines;
    top += paintBlock(painter, rod, top, line, stop - line);
    if (stop < lines) break;
  }
}

void CuttingSheets::paintHeader(QPainter& painter, int page) const {
  const double width = area_.width();
  const QRectF line(area_.left(), area_.top(), width, HeadingHeight);
  const QString where =
      QStringLiteral("Printed %1 · Page %2 of %3").arg(printed_).arg(page + 1).arg(pageCount());
  painter.setPen(Qt::black);
  painter.setFont(font_);
  // At most half the width, so that a long text leaves room for the title; the extra point keeps
  // rounding from eliding a text that just fits.
  const double whereWidth =
      std::min(width / 2, QFontMetricsF(font_, painter.device()).horizontalAdvance(where) + 1);
  painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                   ElidedLine(where, font_, painter.device(), whereWidth));
  painter.setFont(title_);
  const QString title =
      plan_.title.empty() ? QStringLiteral("Cutting sheet") : PaperString(plan_.title);
  painter.drawText(line.adjusted(0, 0, -whereWidth - 2 * Inset, 0),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   ElidedLine(title, title_, painter.device(), width - whereWidth - 2 * Inset));
  painter.setPen(QPen(Qt::black, 0.8));
  const double rule = area_.top() + HeaderHeight - BlockGap;
  painter.drawLine(QPointF(area_.left(), rule), QPointF(area_.right(), rule));
}

double CuttingSheets::paintBlock(QPainter& painter, const SequenceRod& rod, double top,
                                 size_t firstLine, size_t lines) const {
  const PatternCuts& cuts = *rod.cuts;
  const double left = area_.left();
  const double width = area_.width();
  QPaintDevice* device = painter.device();
  // The frame leaves out the gap below it, while the returned height includes it, so blocks
  // stacked by that height stand apart.
  const double height = blockHeight(lines) - BlockGap;
  painter.setPen(QPen(Qt::black, 0.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(left + 0.5, top + 0.5, width - 1, height - 1));

  // The heading: the rod's number, its pattern and its stock.
  QString number = QStringLiteral("Rod %1 of %2").arg(rod.number).arg(rod.rods);
  if (firstLine > 0) number += QStringLiteral(" (continued)");
  const QRectF heading(left + Inset, top, width - 2 * Inset, HeadingHeight);
  painter.setFont(bold_);
  const double numberWidth = QFontMetricsF(bold_, device).horizontalAdvance(number) + 1;
  painter.drawText(heading, Qt::AlignLeft | Qt::AlignVCenter,
                   ElidedLine(number, bold_, device, heading.width()));
  // The stock's name goes in last, so that a percent mark and digit in a label are not taken for a
  // placeholder by a later arg.
  const QString about = QStringLiteral("Pattern %1, rod %2 of %3 · %4")
                            .arg(cuts.pattern + 1)
                            .arg(rod.repeat)
                            .arg(plan_.patterns[cuts.pattern].repeat)
                            .arg(StockName(plan_, cuts.stock));
  painter.setFont(font_);
  const QRectF aboutBox = heading.adjusted(numberWidth + 2 * Inset, 0, 0, 0);
  if (aboutBox.width() > 0)
    painter.drawText(aboutBox, Qt::AlignLeft | Qt::AlignVCenter,
                     ElidedLine(about, font_, device, aboutBox.width()));

  // The columns: a box to tick, the piece's number, its part, its length and where the saw is set.
  const double numberLeft = left + Inset + TickBox + 6;
  const double partLeft = numberLeft + 24;
  const double partRight = left + width * 0.55;
  const double lengthRight = left + width * 0.76;
  const double sawRight = left + width - Inset;
  // Only the part is elided, and it is measured in the painter's current font, so the font must be
  // set before a row is drawn.
  const auto row = [&](double y, bool tick, const QString& index, const QString& part,
                       const QString& length, const QString& saw) {
    if (tick)
      painter.drawRect(QRectF(left + Inset, y + (LineHeight - TickBox) / 2, TickBox, TickBox));
    painter.drawText(QRectF(numberLeft, y, partLeft - numberLeft - 2, LineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, index);
    painter.drawText(QRectF(partLeft, y, partRight - partLeft, LineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     ElidedLine(part, painter.font(), device, partRight - partLeft - 4));
    painter.drawText(QRectF(partRight, y, lengthRight - partRight, LineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, length);
    painter.drawText(QRectF(lengthRight, y, sawRight - lengthRight, LineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, saw);
  };
  double y = top + HeadingHeight;
  painter.setFont(bold_);
  row(y, false, QStringLiteral("#"), QStringLiteral("Part"), QStringLiteral("Length"),
      QStringLiteral("Saw at (%1)").arg(PaperString(plan_.unit)));
  painter.setFont(font_);
  const size_t trimLines = cuts.trimCut ? 1 : 0;
  for (size_t line = firstLine; line < firstLine + lines; ++line) {
    y += LineHeight;
    if (line < trimLines) {
      row(y, true, {}, QStringLiteral("Trim"), PaperLength(plan_, plan_.trim),
          PaperString(plan_.formatLength(*cuts.trimCut)));
    } else if (line - trimLines < cuts.pieces.size()) {
      const SequencePiece& piece = cuts.pieces[line - trimLines];
      row(y, piece.cut.has_value(), QString::number(piece.piece + 1), PaperString(piece.part),
          PaperLength(plan_, piece.length),
          piece.cut ? PaperString(plan_.formatLength(*piece.cut)) : QStringLiteral("rod end"));
    } else {
      const bool rest = cuts.offcut > 0;
      row(y, false, {}, QStringLiteral("Offcut"),
          rest ? PaperLength(plan_, cuts.offcut) : QStringLiteral("none"),
          rest ? (cuts.keepOffcut ? QStringLiteral("keep") : QStringLiteral("scrap")) : QString());
    }
  }
  return blockHeight(lines);
}

} // namespace RodDisplay
