/*
 * Saves label sheets as PDFs and checks them in two ways: the words' boxes against sticker edges
 * worked out from the layout, and the QR code in each sticker's picture against the label's full
 * text. The expected labels come from a PieceCursor over the plan. Label, page and slot are tied
 * by one rule, page times labels per page plus slot, which the crops, the words and the codes all
 * follow. The last test checks the sizes of named layouts and the message for names that are
 * refused.
 */
#include <RodDisplay/plan/CutSequence.h>
#include <RodDisplay/plansheets/SheetFiles.h>

#include "plan/SequencePlans.h"
#include "plansheets/PdfReading.h"
#include "support/ErrorMessage.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace RodDisplay;

namespace {

constexpr double PointsPerMm = 72 / 25.4;
// Used both for rendering a page and for scaling sticker edges to pixels; the two must agree or
// the crops miss their stickers.
constexpr int Dpi = 300;

QString OutputPath(const QString& name) {
  QDir().mkpath(QStringLiteral(ROD_TEST_OUTPUT_DIR));
  return QStringLiteral(ROD_TEST_OUTPUT_DIR "/") + name;
}

// The sticker's edges on its page, in points.
QRectF Sticker(const LabelLayout& layout, int slot) {
  // Slots run along a row before the next row starts: with 3 columns, slot 7 is column 1, row 2.
  const int column = slot % layout.columns;
  const int row = slot / layout.columns;
  return QRectF((layout.left + column * (layout.width + layout.columnGap)) * PointsPerMm,
                (layout.top + row * (layout.height + layout.rowGap)) * PointsPerMm,
                layout.width * PointsPerMm, layout.height * PointsPerMm);
}

struct LayoutCase {
  const char* layout;
  // Of SequencePlans().
  size_t plan;
};

// One sticker a piece in the sequence's order, each naming its piece's pattern and rod, its text
// within its edges, and its QR code decoding to the whole of its text, long names included.
TEST(LabelSheets, OneStickerAPieceInOrderWithItsTextInItsCode) {
  const std::vector<SequencePlan> plans = SequencePlans();
  const LayoutCase cases[] = {{"a4-3x8", 0}, {"a4-3x8", 1},     {"a4-3x8", 2},    {"a4-3x7", 2},
                              {"a4-2x7", 2}, {"roll-62x29", 2}, {"roll-40x60", 1}};
  for (const LayoutCase& c : cases) {
    const CutPlan& plan = plans[c.plan].plan;
    SCOPED_TRACE(std::string(c.layout) + ", " + plans[c.plan].name);
    const LabelLayout layout = LabelLayoutNamed(c.layout);
    const QString pdf = OutputPath(QStringLiteral("labels-%1-%2.pdf").arg(c.layout).arg(c.plan));
    ASSERT_TRUE(SaveLabels(plan, pdf.toStdString(), layout));

    std::vector<QStringList> expected;
    for (PieceCursor pieces(plan); !pieces.atEnd(); pieces.next())
      expected.push_back(LabelLines(plan, pieces.label()));
    const std::vector<PdfWord> words = ReadWords(pdf);
    const int perPage = layout.perPage();
    // Rounds up: 14 labels at 14 a page give 27 / 14 = 1 page, while 18 labels at one a page give
    // 18.
    const int pages = static_cast<int>((expected.size() + perPage - 1) / perPage);
    ASSERT_EQ(words.back().page + 1, pages);

    // Deleted with its pictures at the end of each case, so the codes have to be decoded within
    // the loop body.
    QTemporaryDir crops;
    QStringList files;
    std::vector<QString> stickerText(expected.size());
    for (int page = 0; page < pages; ++page) {
      const QImage image = RenderPage(pdf, page, Dpi);
      ASSERT_FALSE(image.isNull());
      for (int slot = 0; slot < perPage; ++slot) {
        const size_t label = static_cast<size_t>(page * perPage + slot);
        // The last page may be only partly filled.
        if (label >= expected.size()) break;
        const QRectF edge = Sticker(layout, slot);
        const double scale = Dpi / 72.0;
        const QRect pixels(QPointF(edge.topLeft() * scale).toPoint(),
                           QPointF(edge.bottomRight() * scale).toPoint());
        files << crops.filePath(QStringLiteral("%1.png").arg(label));
        ASSERT_TRUE(image.copy(pixels).save(files.back()));
        // Words that touch the sticker are picked first and must then lie wholly inside it, which
        // catches text running over an edge.
        for (const PdfWord& w : words)
          if (w.page == page && edge.intersects(w.box)) {
            EXPECT_TRUE(edge.contains(w.box)) << w.text.toStdString() << " crosses its edge";
            stickerText[label] += w.text + QLatin1Char(' ');
          }
      }
      for (const PdfWord& w : words)
        if (w.page == page) {
          // A word in a gap or margin touches no sticker, so the loop above would not notice it.
          bool onASticker = false;
          for (int slot = 0; slot < perPage; ++slot)
            onASticker = onASticker || Sticker(layout, slot).contains(w.box);
          EXPECT_TRUE(onASticker) << w.text.toStdString() << " lies off the stickers";
        }
    }
    for (size_t label = 0; label < expected.size(); ++label) {
      const QString whole = expected[label].join(QLatin1Char('\n'));
      const std::optional<QString> code = DecodeQrCode(files[static_cast<qsizetype>(label)]);
      ASSERT_TRUE(code) << "no code on label " << label + 1;
      EXPECT_EQ(code->toStdString(), whole.toStdString());
      // Words of right-to-left text come back in visual order, so the place line is the check.
      EXPECT_TRUE(stickerText[label].contains(expected[label].back()))
          << stickerText[label].toStdString() << " lacks " << expected[label].back().toStdString();
    }
  }
}

TEST(LabelSheets, LayoutsByName) {
  const LabelLayout a4 = LabelLayoutNamed("a4-3x8");
  EXPECT_EQ(a4.perPage(), 24);
  // The stickers fill the paper within its margins.
  EXPECT_NEAR(2 * a4.left + 3 * a4.width + 2 * a4.columnGap, 210, 0.2);
  // Eight heights and two margins make up A4's 297 mm, with no gap between rows.
  EXPECT_NEAR(2 * a4.top + 8 * a4.height, 297, 0.2);
  EXPECT_EQ(LabelLayoutNamed("a4-3x7").perPage(), 21);
  EXPECT_EQ(LabelLayoutNamed("a4-2x7").perPage(), 14);
  const LabelLayout roll = LabelLayoutNamed("roll-62x29");
  EXPECT_EQ(roll.perPage(), 1);
  EXPECT_EQ(roll.paperWidth, 62);
  EXPECT_EQ(roll.paperHeight, 29);
  // In turn: an unknown sheet, a missing height, a width under 10, a height over 300, and letters
  // for numbers.
  for (const char* bad : {"a5-3x8", "roll-62", "roll-5x29", "roll-62x400", "roll-axb"})
    EXPECT_EQ(MessageOf([&] { LabelLayoutNamed(bad); }),
              "Unknown label layout \"" + std::string(bad) +
                  "\": the layouts are a4-3x8, a4-3x7, a4-2x7 and roll-WxH (W by H mm, 10 to 300 "
                  "each)");
}

} // namespace
