/*
 * Saves cutting sheets as PDFs, reads their words back and holds them against the plan. The
 * expected saw column comes from walking the same plan with a RodCursor, so the text on paper is
 * checked against the sequence itself. Since ReadWords orders the words by page and line, rod
 * numbers, page lines and saw positions are gathered in one pass. A second test takes two ways to
 * end without a file: a plan with a problem, and a progress callback that returns false.
 */
#include <RodDisplay/plan/CutSequence.h>
#include <RodDisplay/plansheets/SheetFiles.h>

#include "plan/SequencePlans.h"
#include "plansheets/PdfReading.h"
#include "support/ErrorMessage.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace RodDisplay;

namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, so A4's 210 mm are about 595.3 points.
constexpr double PointsPerMm = 72 / 25.4;
// The sheets' margin on A4.
const QRectF kArea(12 * PointsPerMm, 12 * PointsPerMm, 186 * PointsPerMm, 273 * PointsPerMm);

// ROD_TEST_OUTPUT_DIR has to be a string literal, since the slash is joined to it at compile time.
// The finished PDFs stay there after the run.
QString OutputPath(const QString& name) {
  QDir().mkpath(QStringLiteral(ROD_TEST_OUTPUT_DIR));
  return QStringLiteral(ROD_TEST_OUTPUT_DIR "/") + name;
}

// The sequence plans, and one whose rod has more lines than a page holds.
std::vector<SequencePlan> SheetPlans() {
  std::vector<SequencePlan> plans = SequencePlans();
  CutPlan tall;
  tall.kerf = 3;
  tall.stocks = {{6000, "6 m bar", {}}};
  PlanPattern many{0, {}, 2};
  // 120 pieces of 40, each with its kerf of 3, take 5160 of the 6000 bar, so the pattern fits its
  // rod.
  for (int i = 0; i < 120; ++i)
    many.pieces.push_back({40, "Spacer", {}});
  tall.patterns = {{0, {{2000, "Rail", {}}}, 1}, many, {0, {{2500, "Rail", {}}}, 1}};
  plans.push_back({"a rod of more lines than a page", tall});
  return plans;
}

// What the saw's column says, rod by rod: each cut's position, "rod end" for a piece that
// needs none, and whether to keep the offcut.
QStringList SawColumn(const CutPlan& plan) {
  QStringList column;
  for (RodCursor rods(plan); !rods.atEnd(); rods.next()) {
    const PatternCuts& cuts = *rods.rod().cuts;
    if (cuts.trimCut) column << QString::fromStdString(plan.formatLength(*cuts.trimCut));
    // "rod end" goes in as two entries because the PDF is read back word by word; as one entry it
    // would match nothing.
    for (const SequencePiece& piece : cuts.pieces)
      if (piece.cut)
        column << QString::fromStdString(plan.formatLength(*piece.cut));
      else
        column << QStringLiteral("rod") << QStringLiteral("end");
    if (cuts.offcut > 0)
      column << (cuts.keepOffcut ? QStringLiteral("keep") : QStringLiteral("scrap"));
  }
  return column;
}

// Every rod once, in order, numbered of the summary's rods, with the plan's cut positions and a
// header on every page, all of it within the page's printable area.
TEST(CuttingSheets, ListEveryRodInOrderWithItsSawPositionsWithinThePrintableArea) {
  int n = 0;
  for (const SequencePlan& c : SheetPlans()) {
    SCOPED_TRACE(c.name);
    const QString pdf = OutputPath(QStringLiteral("sheets-%1.pdf").arg(++n));
    ASSERT_TRUE(SaveCuttingSheets(c.plan, pdf.toStdString(), QStringLiteral("2026-12-25")));
    const std::vector<PdfWord> words = ReadWords(pdf);
    ASSERT_FALSE(words.empty());
    const int pages = words.back().page + 1;
    const QString rods = QString::number(c.plan.summary().rods);
    QStringList saw;
    std::vector<int> numbers, continued;
    std::vector<QString> pageLines;
    for (size_t i = 0; i < words.size(); ++i) {
      const PdfWord& w = words[i];
      EXPECT_TRUE(kArea.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.box))
          << w.text.toStdString() << " on page " << w.page + 1;
      // Looks k words ahead and gives an empty string past the end, so a match near the last word
      // needs no bounds check.
      const auto next = [&](size_t k) {
        return i + k < words.size() ? words[i + k].text : QString();
      };
      if (w.text == QLatin1String("Rod") && next(2) == QLatin1String("of")) {
        EXPECT_EQ(next(3), rods);
        (next(4) == QLatin1String("(continued)") ? continued : numbers).push_back(next(1).toInt());
      }
      if (w.text == QLatin1String("Page"))
        pageLines.push_back(QStringList{next(1), next(2), next(3)}.join(QLatin1Char(' ')));
      // The header's 30 points and the column's titles are left out, so that only entries in the
      // right-hand fifth reach the saw list.
      const bool inHeader = w.box.top() < kArea.top() + 30;
      const bool columnTitle = w.text == QLatin1String("Saw") || w.text == QLatin1String("at") ||
                               w.text.startsWith(QLatin1Char('('));
      if (!inHeader && !columnTitle && w.box.left() > kArea.left() + 0.8 * kArea.width())
        saw << w.text;
    }
    std::vector<int> expected(static_cast<size_t>(c.plan.summary().rods));
    for (size_t k = 0; k < expected.size(); ++k)
      expected[k] = static_cast<int>(k) + 1;
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(saw, SawColumn(c.plan));
    ASSERT_EQ(pageLines.size(), static_cast<size_t>(pages));
    for (int p = 0; p < pages; ++p)
      EXPECT_EQ(pageLines[static_cast<size_t>(p)],
                QStringLiteral("%1 of %2").arg(p + 1).arg(pages));
    if (c.plan.patterns.size() == 3 && c.plan.patterns[1].pieces.size() == 120)
      // Rods 2 and 3 take three pages each: two continuations.
      EXPECT_EQ(continued, (std::vector<int>{2, 2, 3, 3}));
    else
      EXPECT_TRUE(continued.empty());
  }
}

TEST(CuttingSheets, PlanWithProblemsOrAStopWritesNoFile) {
  CutPlan bad = SequencePlans().front().plan;
  bad.patterns[0].repeat = 0;
  const QString pdf = OutputPath(QStringLiteral("sheets-bad.pdf"));
  // A file left by an earlier run would make the check for no file fail.
  QFile::remove(pdf);
  EXPECT_EQ(MessageOf([&] { SaveCuttingSheets(bad, pdf.toStdString(), {}); }),
            "Cannot write " + pdf.toStdString() +
                ": Pattern 1: the repeat is 0; it must be at least 1");
  EXPECT_FALSE(QFile::exists(pdf));

  int seen = 0;
  // Stops at the second call: the callback must have come with 1 and then 2, and not a third time.
  EXPECT_FALSE(
      SaveCuttingSheets(SheetPlans().back().plan, pdf.toStdString(), {}, [&](int done, int pages) {
        EXPECT_EQ(done, ++seen);
        EXPECT_GT(pages, 1);
        return done < 2;
      }));
  EXPECT_EQ(seen, 2);
  EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
