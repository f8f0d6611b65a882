// The writer: every plan written in either format reads back as the same plan, field by field
// and in its exact decimals; a plan a format cannot hold is refused with the reason.

#include "SamePlan.h"

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using RodDisplay::CutPlan;
using RodDisplay::PlanFormat;

// Builds plans in memory, writes them as JSON and CSV, and reads the text or file back to compare
// it with the plan it came from. Other plans must be refused, and there the exact message is
// compared. The tests share this builder, which takes lengths as whole steps, so 60000 in 1
// decimal is 6000.0. It leaves the keep length and the ordered parts at their defaults, and a test
// that needs them sets them on the returned plan.
CutPlan Plan(int decimals, int32_t kerf, int32_t trim, std::vector<RodDisplay::StockKind> stocks,
             std::vector<RodDisplay::PlanPattern> patterns, std::string title = {},
             std::string unit = "mm") {
  CutPlan plan;
  plan.title = std::move(title);
  plan.unit = std::move(unit);
  plan.decimals = decimals;
  plan.kerf = kerf;
  plan.trim = trim;
  plan.stocks = std::move(stocks);
  plan.patterns = std::move(patterns);
  return plan;
}

TEST(PlanWrite, EveryPlanReadsBackTheSameInBothFormats) {
  struct Case {
    const char* name;
    CutPlan plan;
  };
  // Every row must be a plan that both formats can hold, because each is written twice. So each
  // stock kind is cut by some pattern, the kinds stand in the order the patterns first cut them,
  // and no unit is empty; a row that broke this would make the CSV writer throw. A pattern names
  // its stock by an index from 0.
  const Case cases[] = {
      {"whole lengths, no kerf or trim, one stock, unlimited",
       Plan(0, 0, 0, {{6000, "Bar", {}}}, {{0, {{1200, "", {}}, {4800, "", {}}}, 1}})},
      {"kerf and trim, counts available, two stocks",
       Plan(0, 3, 5, {{6000, "6 m bar", 40}, {3000, "3 m bar", 1}},
            {{0, {{1200, "leg", 0xC0392B}, {950, "rail", {}}}, 4},
             {1, {{780, "shelf", 0x00FF00}}, 1},
             {0, {{5992, "long", {}}}, 2}},
            "Workshop order 1042: shelving")},
      {"three decimals, every digit kept",
       Plan(3, 125, 1, {{2147483, "Max", {}}}, {{0, {{1, "thin", {}}, {100001, "odd", {}}}, 7}}, "",
            "in")},
      {"tenths that sum exactly",
       Plan(1, 1, 1, {{10, "One", 3}}, {{0, {{1, "a", {}}, {1, "a", {}}, {1, "a", {}}}, 3}})},
      {"texts with commas, quotes, line breaks, blanks and non-ASCII",
       Plan(2, 0, 0, {{9600, "8 ft, \"select\" board", {}}, {14400, " Ära 12′ ", 2}},
            {{0, {{1234, "door, \"left\"", 0x0000FF}, {50, "a\nb\tc\\d", {}}}, 3},
             {1, {{14400, "  Überhang  ", 0xFFFFFF}}, 2}},
            "Cabinet doors, \"inches\" — Ölfass", "in.")},
      {"what was ordered and the keep length",
       [] {
         CutPlan plan = Plan(1, 30, 0, {{60000, "Bar", {}}}, {{0, {{12005, "leg", {}}}, 4}});
         plan.keepLength = 5005;
         // The orders need not match the cuts: the pattern yields four legs against the 3 here,
         // and no pattern cuts the rail.
         plan.ordered = {{"leg", 12005, 3}, {"rail, \"long\"", 9500, 1}, {"", 1, 2}};
         return plan;
       }()},
      {"a keep length of 0 and nothing ordered",
       [] {
         CutPlan plan = Plan(0, 0, 0, {{600, "Bar", {}}}, {{0, {{600, "", {}}}, 1}});
         // Set explicitly, so that a keep length of 0 makes the round trip too, unlike the rows
         // that never assign one.
         plan.keepLength = 0;
         return plan;
       }()},
  };
  for (const Case& c : cases) {
    for (const PlanFormat format : {PlanFormat::Json, PlanFormat::Csv}) {
      SCOPED_TRACE(std::string(c.name) + (format == PlanFormat::Json ? " (JSON)" : " (CSV)"));
      const std::string text = RodDisplay::WritePlanText(c.plan, format);
      const RodDisplay::PlanFileRead read = RodDisplay::ReadPlanText("plan", text, format);
      // Guards the dereference below. A failure ends the whole test, so later rows do not run, and
      // the written text is printed to show what the reader refused.
      ASSERT_TRUE(read.plan) << read.messages.join('\n').toStdString() << "\n" << text;
      ExpectSamePlan(*read.plan, c.plan);
    }
  }
}

TEST(PlanWrite, RefusesWhatAFormatCannotHold) {
  struct Case {
    CutPlan plan;
    PlanFormat format;
    std::string message;
  };
  // One piece of 100 from the first stock: it fits the stocks of 500 below but not the one of 50,
  // so the other rows fail only for the reason they name.
  const std::vector<RodDisplay::PlanPattern> one = {{0, {{100, "", {}}}, 1}};
  // Messages count stocks, patterns and pieces from 1 while the plan's indices start at 0. In the
  // last row the first pattern has index 1, which is stock 2 (B), so B is cut before A. The byte
  // 0xFF never occurs in UTF-8.
  const Case cases[] = {
      {Plan(0, 0, 0, {{50, "A", {}}}, one), PlanFormat::Json,
       "Pattern 1: the pieces and cuts need 100 mm, the stock is 50 mm"},
      // The plan refuses two stock kinds of one label; two without a label it numbers, but a
      // file names a pattern's stock by its label.
      {Plan(0, 0, 0, {{500, "", {}}, {600, "", {}}}, one), PlanFormat::Json,
       "The label of stock 2 is another stock kind's too: a plan file tells them apart by it"},
      {Plan(0, 0, 0, {{500, "A", {}}}, {{0, {{100, "\xFF", {}}}, 1}}), PlanFormat::Json,
       "The part of pattern 1, piece 1 is not UTF-8 text"},
      {Plan(0, 0, 0, {{500, "A", {}}}, one, "", ""), PlanFormat::Csv,
       "A CSV plan file cannot hold an empty unit"},
      {Plan(0, 0, 0, {{500, "A", {}}, {600, "B", {}}}, one), PlanFormat::Csv,
       "A CSV plan file holds only the stock kinds its patterns cut: no pattern cuts stock 2 (B)"},
      {Plan(0, 0, 0, {{500, "A", {}}, {600, "B", {}}},
            {{1, {{100, "", {}}}, 1}, {0, {{100, "", {}}}, 1}}),
       PlanFormat::Csv,
       "A CSV plan file lists the stock kinds in the order the patterns first cut them: stock 1 "
       "(A) comes before stock 2 (B) but is cut after it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      RodDisplay::WritePlanText(c.plan, c.format);
      // Reached only when nothing was thrown. It records the failure without stopping, so the
      // remaining rows still run.
      ADD_FAILURE() << "written";
    } catch (const RodDisplay::Exception& error) {
      EXPECT_EQ(error.Message(), c.message);
    }
  }
}

TEST(PlanWrite, AFileIsWrittenWholeOrNotAtAll) {
  QTemporaryDir dir;
  const CutPlan plan = Plan(1, 3, 5, {{60000, "Bar", 2}}, {{0, {{12035, "Sill", {}}}, 2}});
  // The calls below are given no format, so the file name is all that tells the two apart.
  for (const char* name : {"plan.json", "plan.csv"}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(name);
    // An empty string means success; a failure comes back as text that starts with the path.
    EXPECT_EQ(RodDisplay::WritePlanFile(plan, path), QString());
    const RodDisplay::PlanFileRead read = RodDisplay::ReadPlanFile(path);
    ASSERT_TRUE(read.plan) << read.messages.join('\n').toStdString();
    ExpectSamePlan(*read.plan, plan);
  }
  const QString nowhere = dir.filePath("missing/plan.json");
  // Only the start is compared, because the reason after it is left open.
  EXPECT_TRUE(RodDisplay::WritePlanFile(plan, nowhere).startsWith(nowhere + ": cannot write: "));
  EXPECT_FALSE(QFile::exists(nowhere));
  // The refusal that WritePlanText throws is returned here as text after the path, and the check
  // below sees that no file is left behind.
  EXPECT_EQ(RodDisplay::WritePlanFile(Plan(0, 0, 0, {{50, "A", {}}}, {{0, {{100, "", {}}}, 1}}),
                                      dir.filePath("bad.csv")),
            dir.filePath("bad.csv") +
                ": Pattern 1: the pieces and cuts need 100 mm, the stock is 50 mm");
  EXPECT_FALSE(QFile::exists(dir.filePath("bad.csv")));
}

} // namespace
