/*
 * Places one sticker for each cut piece on sheets or a roll, and paints any page by itself.
 * LabelLayoutNamed turns a name into measures in millimetres; the LabelSheets constructor counts
 * labels pattern by pattern and stores the rod and piece that open each page. paint starts a
 * cursor there and hands each label to paintLabel with its corner in points. The text of
 * LabelLines goes whole into the QR code and, shrunk or elided as needed, beside or below it.
 */
#include <RodDisplay/plansheets/LabelSheets.h>

#include <RodDisplay/plan/PlanArithmetic.h>
#include <RodDisplay/plansheets/FitText.h>
#include <RodDisplay/plansheets/PaperText.h>
#include <RodDisplay/plansheets/QrCode.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace RodDisplay {

namespace {

constexpr double PointsPerMm = 72 / 25.4;
// The margin inside a sticker that its printing keeps clear of, in millimetres.
constexpr double StickerPadding = 2;
constexpr size_t MaxLabelPages = 100'000;

LabelLayout Sheet(const char* name, int columns, int rows, double left, double top, double width,
                  double height) {
  return {name, 210, 297, columns, rows, left, top, width, height, 2.5, 0};
}

[[noreturn]] void UnknownLayout(std::string_view name) {
  throw Exception("Unknown label layout \"" + std::string(name) +
                  "\": the layouts are a4-3x8, a4-3x7, a4-2x7 and roll-WxH (W by H mm, 10 to "
                  "300 each)");
}

QFont LabelFont(int pixels, bool bold) {
  QFont font;
  font.setPixelSize(std::max(4, pixels));
  font.setBold(bold);
  return font;
}

} // namespace

LabelLayout LabelLayoutNamed(std::string_view name) {
  if (name == "a4-3x8") return Sheet("a4-3x8", 3, 8, 7.2, 12.9, 63.5, 33.9);
  if (name == "a4-3x7") return Sheet("a4-3x7", 3, 7, 7.2, 15.15, 63.5, 38.1);
  if (name == "a4-2x7") return Sheet("a4-2x7", 2, 7, 4.65, 15.15, 99.1, 38.1);
  if (!name.starts_with("roll-")) UnknownLayout(name);
  const QStringList size = PaperString(name.substr(5)).split(QLatin1Char('x'));
  // Both stay false unless the name splits into exactly two parts, so "roll-62" or "roll-62x29x5"
  // is refused below.
  bool wide = false, tall = false;
  const double width = size.size() == 2 ? size[0].toDouble(&wide) : 0;
  const double height = size.size() == 2 ? size[1].toDouble(&tall) : 0;
  if (!wide || !tall || width < 10 || width > 300 || height < 10 || height > 300)
    UnknownLayout(name);
  return {std::string(name), width, height, 1, 1, 0, 0, width, height, 0, 0};
}

// paintLabel relies on this order: the part first, the length second, the pattern and rod last,
// with the title between them only if there is one.
QStringList LabelLines(const CutPlan& plan, const SequenceLabel& label) {
  const SequencePiece& piece = label.piece();
  QStringList lines;
  lines << (piece.part.empty() ? QStringLiteral("Piece %1").arg(piece.piece + 1)
                               : PaperString(piece.part));
  lines << PaperLength(plan, piece.length);
  if (!plan.title.empty()) lines << PaperString(plan.title);
  lines << QStringLiteral("Pattern %1, rod %2 of %3")
               .arg(label.rod.cuts->pattern + 1)
               .arg(label.rod.number)
               .arg(label.rod.rods);
  return lines;
}

LabelSheets::LabelSheets(const CutPlan& plan, LabelLayout layout)
    : plan_(plan), layout_(std::move(layout)) {
  using PlanArithmetic::Add;
  using PlanArithmetic::Mul;
  // Pages start at the labels whose index, counted from 0 over the plan, is a multiple of this, so
  // it must be at least 1. With 24 a page and 50 labels in the first pattern, pages start at 0, 24
  // and 48; the next pattern rounds 50 up to 72.
  const int64_t perPage = layout_.perPage();
  for (size_t p = 0; p < plan.patterns.size(); ++p) {
    const int64_t pieces = static_cast<int64_t>(plan.patterns[p].pieces.size());
    const int64_t labels = Mul(pieces, plan.patterns[p].repeat);
    // The pages that start among this pattern's labels.
    for (int64_t at = (labels_ + perPage - 1) / perPage * perPage; at < labels_ + labels;
         at += perPage) {
      if (starts_.size() == MaxLabelPages)
        throw Exception("The labels would take more than " + std::to_string(MaxLabelPages) +
                        " pages");
      // `pieces` is not 0 here, as a pattern without labels never enters this loop. With 5 pieces
      // a rod, label 24 of the first pattern is on rod index 4, stored as repeat 5, at piece index
      // 4.
      const int64_t rod = (at - labels_) / pieces;
      starts_.push_back({{p, static_cast<int32_t>(rod + 1), rods_ + rod + 1},
                         static_cast<size_t>((at - labels_) % pieces)});
    }
    labels_ = Add(labels_, labels);
    rods_ = Add(rods_, plan.patterns[p].repeat);
  }
}

double LabelSheets::pageWidth() const {
  return layout_.paperWidth * PointsPerMm;
}

double LabelSheets::pageHeight() const {
  return layout_.paperHeight * PointsPerMm;
}

void LabelSheets::paint(QPainter& painter, int page) const {
  if (page < 0 || page >= pageCount()) throw ERangeError();
  const PageStart& start = starts_[static_cast<size_t>(page)];
  PieceCursor cursor(plan_, start.place, rods_, start.piece);
  for (int i = 0; i < layout_.perPage() && !cursor.atEnd(); ++i, cursor.next()) {
    // Stickers fill a row from the left before the next row. On a4-3x8, i = 7 is column 1, row 2,
    // with its corner at 73.2 mm across and 80.7 mm down.
    const int column = i % layout_.columns;
    const int row = i / layout_.columns;
    paintLabel(painter, cursor.label(),
               (layout_.left + column * (layout_.width + layout_.columnGap)) * PointsPerMm,
               (layout_.top + row * (layout_.height + layout_.rowGap)) * PointsPerMm);
  }
}

void LabelSheets::paintLabel(QPainter& painter, const SequenceLabel& label, double x,
                             double y) const {
  const double padding = StickerPadding * PointsPerMm;
  const QRectF inner(x + padding, y + padding, layout_.width * PointsPerMm - 2 * padding,
                     layout_.height * PointsPerMm - 2 * padding);
  const QStringList lines = LabelLines(plan_, label);
  // The code beside the text on a wide sticker, under it on a tall one.
  const bool tall = inner.height() > 1.2 * inner.width();
  // The code takes at most half the height of a tall sticker or 38% of the width of a wide one, so
  // that the text keeps the larger share.
  const double side = tall ? std::min(inner.width(), inner.height() / 2)
                           : std::min(inner.height(), inner.width() * 0.38);
  const QRectF code =
      tall ? QRectF(inner.left() + (inner.width() - side) / 2, inner.bottom() - side, side, side)
           : QRectF(inner.right() - side, inner.top() + (inner.height() - side) / 2, side, side);
  const QRectF text =
      tall ? inner.adjusted(0, 0, 0, -side - padding) : inner.adjusted(0, 0, -side - padding, 0);
  // Set before the code is painted, because PaintQrCode takes the colour of its dark modules from
  // the pen.
  painter.setPen(Qt::black);
  PaintQrCode(painter, QrCode::Encode(lines.join(QLatin1Char('\n')).toStdString()), code);

  // The part takes up to two lines, the length one in a larger face, the title and the place one
  // each in a smaller one; the faces shrink together until all of it fits the sticker's height
  // and the length and the place its width.
  QPaintDevice* device = painter.device();
  const size_t places = lines.size() - 2;
  // The loop has no end condition: it ends by the return below, at the latest at size 4, where a
  // poor fit is accepted. On a4-3x8 the text is about 84.8 points high, so the first size tried is
  // 13, with 16 for the length and 10 for the small lines.
  for (int size = std::clamp(static_cast<int>(text.height() / 6.3), 4, 14);; --size) {
    const QFont part = LabelFont(size, true);
    const QFont length = LabelFont(size * 13 / 10, true);
    const QFont small = LabelFont(size * 8 / 10, false);
    const QStringList partLines = WrapElided(lines[0], part, device, text.width(), 2);
    const double partHeight = QFontMetricsF(part, device).height();
    const double lengthHeight = QFontMetricsF(length, device).height();
    const double smallHeight = QFontMetricsF(small, device).height();
    const double height =
        partLines.size() * partHeight + lengthHeight + static_cast<double>(places) * smallHeight;
    // The length and the place are short and must be read whole; the names may be elided.
    const bool narrow =
        QFontMetricsF(length, device).horizontalAdvance(lines[1]) <= text.width() &&
        QFontMetricsF(small, device).horizontalAdvance(lines.back()) <= text.width();
    if ((height > text.height() || !narrow) && size > 4) continue;
    double top = text.top();
    const auto draw = [&](const QFont& font, double lineHeight, const QString& line) {
      // Matters at the smallest size, where the lines may still be too tall together. A line that
      // would pass the bottom is left out without moving `top`, so a lower one after it may still
      // fit. The 0.01 allows for rounding.
      if (top + lineHeight > text.bottom() + 0.01) return;
      painter.setFont(font);
      painter.drawText(QRectF(text.left(), top, text.width(), lineHeight),
                       Qt::AlignLeft | Qt::AlignVCenter,
                       ElidedLine(line, font, device, text.width()));
      top += lineHeight;
    };
    for (const QString& line : partLines)
      draw(part, partHeight, line);
    draw(length, lengthHeight, lines[1]);
    for (qsizetype i = 2; i < lines.size(); ++i)
      draw(small, smallHeight, lines[i]);
    return;
  }
}

} // namespace RodDisplay
