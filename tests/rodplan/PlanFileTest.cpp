// Plan files as rodplan opens them: the examples in both formats give the same model; files
// that cannot be read, or are too large, give one line naming the path and the reason; the limits
// on patterns, pieces and nesting stop reading with a message that says so.

#include "ReadPlan.h"
#include "SamePlan.h"

#include <RodDisplay/planfile/PlanRead.h>
#include <RodDisplay/planfile/PlanSummaryText.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>

using RodDisplay::PlanFormat;

namespace {

// Exercises plan files through the functions that take a path, with texts in memory where no file
// is needed. Example files are read in both formats and compared as models, as messages or as
// summary lines. Temporary files and folders serve for the failures of opening, the size limit and
// cancelling. The limit tests build large texts whose first excess item falls at a position that
// can be worked out by hand.
TEST(PlanFile, TheExamplesGiveTheSameModelInJsonAndCsv) {
  for (const char* name : {"workshop", "inches", "ordered"}) {
    SCOPED_TRACE(name);
    const QString base = QStringLiteral(PLAN_EXAMPLES_DIR "/") + name;
    const RodDisplay::PlanFileRead json = RodDisplay::ReadPlanFile(base + ".json");
    const RodDisplay::PlanFileRead csv = RodDisplay::ReadPlanFile(base + ".csv");
    // Each format prints its own messages, so a failure shows which of the two files was refused.
    ASSERT_TRUE(json.plan) << json.messages.join("\n").toStdString();
    ASSERT_TRUE(csv.plan) << csv.messages.join("\n").toStdString();
    ExpectSamePlan(*json.plan, *csv.plan);
  }
}

TEST(PlanFile, APlanThatDoesNotFitGivesTheSameLinesInJsonAndCsv) {
  const QString base = QStringLiteral(PLAN_EXAMPLES_DIR "/does-not-fit");
  const RodDisplay::PlanFileRead json = RodDisplay::ReadPlanFile(base + ".json");
  const RodDisplay::PlanFileRead csv = RodDisplay::ReadPlanFile(base + ".csv");
  // Both files read without a fault of syntax or type, yet no plan is returned, because a plan
  // that fails its checks is withheld. The lines differ only in their place: the pattern's object
  // in JSON, a row of the pattern in CSV.
  EXPECT_FALSE(json.plan);
  EXPECT_EQ(
      json.messages,
      QStringList({base + ".json:19:5: Pattern 2: the pieces and cuts need 6011 mm, the stock "
                          "is 6000 mm",
                   base + ".json:30:5: Pattern 4: the pieces and cuts need 3014 mm, the stock "
                          "is 3000 mm"}));
  EXPECT_FALSE(csv.plan);
  EXPECT_EQ(csv.messages,
            QStringList({base + ".csv:7:1: Pattern 2: the pieces and cuts need 6011 mm, the stock "
                                "is 6000 mm",
                         base + ".csv:14:1: Pattern 4: the pieces and cuts need 3014 mm, the stock "
                                "is 3000 mm"}));
}

TEST(PlanFile, AFileThatCannotBeReadIsNamedWithTheReason) {
  QTemporaryDir folder;
  const QString missing = folder.filePath("missing.json");
  // The single line has no line or column, since no text was read. The reason is the system's
  // wording for a missing file.
  EXPECT_EQ(RodDisplay::ReadPlanFile(missing).messages,
            QStringList{missing + ": cannot read: No such file or directory"});
  EXPECT_EQ(RodDisplay::ReadPlanFile(folder.path()).messages,
            QStringList{folder.path() + ": cannot read: it is a folder"});
  // A sparse file one byte over the limit costs no disk.
  const QString large = folder.filePath("large.json");
  QFile file(large);
  // If the setup failed, the reader would be tested on some other condition, so these steps are
  // asserted. The limit is 256 * 1024 * 1024 = 268435456 bytes, and one more is refused.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(RodDisplay::MaxFileBytes + 1));
  file.close();
  EXPECT_EQ(RodDisplay::ReadPlanFile(large).messages,
            QStringList{large + ": the file has 268435457 bytes; a plan file holds at most "
                                "268435456 (256 MB)"});
}

// A read asked to stop ends with "cancelled"; one never asked to reads whole, asked between its
// patterns as well as once read.
TEST(PlanFile, AReadAskedToStopEndsCancelled) {
  QTemporaryDir folder;
  RodDisplay::CutPlan plan;
  plan.stocks = {{6000, "bar", {}}};
  // Lengths run from 100 to 599 and repeat, each alone on a bar of 6000, so the 9000 patterns all
  // pass the checks and a failed read can only come from stopping.
  for (int p = 0; p < 9000; ++p)
    plan.patterns.push_back({0, {{100 + p % 500, "rung", {}}}, 1});
  for (const char* name : {"many.json", "many.csv"}) {
    const QString path = folder.filePath(name);
    // Writing returns an error text, which is empty on success.
    ASSERT_EQ(RodDisplay::WritePlanFile(plan, path).toStdString(), "");
    int asked = 0;
    // The callback is a question to the caller: false lets the reading go on, true ends it.
    // Counting the calls shows that the reader asks while it works.
    const RodDisplay::PlanFileRead whole = RodDisplay::ReadPlanFile(path, [&] {
      ++asked;
      return false;
    });
    ASSERT_TRUE(whole.plan) << name;
    EXPECT_EQ(whole.plan->patterns.size(), 9000u);
    // A lower bound and not an exact count, so the reader may ask more often without failing here.
    EXPECT_GE(asked, 3) << name;
    // Stopping leaves the one line, without a position and without messages about the part already
    // read.
    EXPECT_EQ(RodDisplay::ReadPlanFile(path, [] { return true; }).messages,
              QStringList{path + ": cancelled"});
  }
}

TEST(PlanFile, TheFormatFollowsTheNameOrTheFirstByte) {
  // The ending decides first, whatever its case and whatever the text holds, so "a.csv" stays CSV
  // although its text starts with a brace. Without a known ending the first byte that is neither
  // blank nor part of a byte order mark decides: a brace means JSON, and the other text tried here
  // means CSV.
  EXPECT_EQ(RodDisplay::FormatOf("a.JSON", "pattern"), PlanFormat::Json);
  EXPECT_EQ(RodDisplay::FormatOf("a.csv", "{"), PlanFormat::Csv);
  EXPECT_EQ(RodDisplay::FormatOf("plan", " \n {"), PlanFormat::Json);
  EXPECT_EQ(RodDisplay::FormatOf("plan", "pattern,"), PlanFormat::Csv);
  EXPECT_EQ(RodDisplay::FormatOf("plan", "\xEF\xBB\xBF{"), PlanFormat::Json);
  EXPECT_EQ(RodDisplay::FormatOf("plan", "\xEF\xBB\xBF \n{"), PlanFormat::Json);
}

// The file's name and the text's data come out as they stand: placeholders are not filled,
// control characters are shown as escapes, and every message keeps its NAME:LINE:COLUMN form.
TEST(PlanFile, NamesAndDataComeOutLiterallyAndEscaped) {
  // The label, the stock name and the file name all hold placeholders, so filling any of them in
  // while a message is put together would change the expected text. U+202E would reverse the
  // direction of what follows it on screen.
  const std::string text = "{\"stocks\": [{\"label\": \"L%1\", \"length\": 0}],\n"
                           "\"patterns\": [{\"stock\": \"\\u001b[2J\\u202e%2\", \"pieces\": []}]}";
  EXPECT_EQ(
      RodDisplay::ReadPlanText("bad%1x%2.json", text, PlanFormat::Json)
          .messages.join(u'\n')
          .toStdString(),
      QStringList({"bad%1x%2.json:1:40: Stock 1 (L%1): the length is 0 mm; it must be above 0",
                   "bad%1x%2.json:2:14: Pattern 1: no pieces",
                   "bad%1x%2.json:2:24: no stock is labelled \"\\x1b[2J\\u202e%2\""})
          .join(u'\n')
          .toStdString());
  EXPECT_EQ(RodDisplay::EscapeControls(QString::fromUtf8("a\tb\x7F\xC2\x85\xE2\x81\xA6\xC3\xA9"))
                .toStdString(),
            "a\\x09b\\x7f\\x85\\u2066\xC3\xA9");
}

// Reserves the full size first, as some callers ask for a million copies. Zero times gives an
// empty string.
std::string Repeated(const std::string& part, size_t times) {
  std::string text;
  text.reserve(part.size() * times);
  for (size_t i = 0; i < times; ++i)
    text += part;
  return text;
}

TEST(PlanFile, LimitsStopReadingWithAMessage) {
  const std::string stocks = "{\"stocks\": [{\"label\": \"A\", \"length\": 9}],\n\"patterns\": [";
  // One pattern past the limit, each on a line of its own.
  const std::string patterns =
      stocks + Repeated("{\"pieces\": [{\"length\": 1}]},\n", RodDisplay::MaxPatterns) +
      "{\"pieces\": []}]}";
  EXPECT_EQ(MessagesOf(patterns, PlanFormat::Json),
            std::vector<std::string>{"plan.json:1000002:1: the plan has more than 1000000 "
                                     "patterns"});
  const std::string pieces = stocks + "{\"pieces\": [" +
                             Repeated("{\"length\": 1},", RodDisplay::MaxPiecesPerPattern) +
                             "{\"length\": 1}]}]}";
  EXPECT_EQ(MessagesOf(pieces, PlanFormat::Json),
            std::vector<std::string>{"plan.json:2:140026: pattern 1 has more than 10000 pieces"});
  std::string rows = "pattern,stock_length,repeat,length,part\n";
  rows += Repeated("1,9,1,1,a\n", RodDisplay::MaxPiecesPerPattern + 1);
  EXPECT_EQ(MessagesOf(rows, PlanFormat::Csv),
            std::vector<std::string>{"plan.csv:10002:7: pattern \"1\" has more than 10000 pieces"});
}

TEST(PlanFile, NestingIsBoundedAndNeverRecursed) {
  // Stopped at the 257th level however deep the document goes, its end never read.
  for (const size_t depth : {300, 100000}) {
    SCOPED_TRACE(depth);
    // The object is level 1 and the first bracket, at column 7, is level 2, so level 257 opens at
    // column 262 for both depths. The field is unknown and its value skipped, but skipping still
    // counts the levels.
    const std::string deep = "{\"x\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
    // The parentheses around the expected vector keep the macro from taking the commas in its
    // braces as separate arguments.
    EXPECT_EQ(
        MessagesOf(deep, PlanFormat::Json),
        (std::vector<std::string>{"plan.json:1:2: unknown field \"x\" in the plan",
                                  "plan.json:1:262: the document nests deeper than 256 levels"}));
  }
}

} // namespace

namespace {

TEST(PlanFile, TheSummaryOfEachExample) {
  struct Case {
    const char* name;
    QStringList lines;
  };
  // Rods are counted with the repeats, so 8 patterns can use 14 + 8 = 22 rods. Yield is not just
  // what the offcut leaves: 4808 of 14 * 6000 + 8 * 3000 = 108000 mm is about 4.5 %, while the
  // yield of 95.1 % means 4.9 % lost.
  const Case cases[] = {
      {"workshop.json",
       {"Workshop order 1042: shelving", "Patterns: 8", "Rods of 6 m bar (6000 mm): 14",
        "Rods of 3 m bar (3000 mm): 8", "Pieces: 114", "Offcut: 4808 mm", "Yield: 95.1 %"}},
      {"inches.csv",
       {"Cabinet doors, inches", "Patterns: 4", "Rods of 8 ft board (96 in): 10",
        "Rods of 12 ft board (144 in): 2", "Pieces: 51", "Offcut: 16.2 in", "Yield: 97.9 %"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RodDisplay::PlanFileRead read =
        RodDisplay::ReadPlanFile(QStringLiteral(PLAN_EXAMPLES_DIR "/") + c.name);
    ASSERT_TRUE(read.plan);
    // The whole list is compared, so the order of the lines, the units and the rounding to one
    // decimal are fixed too.
    EXPECT_EQ(RodDisplay::PlanSummaryLines(*read.plan), c.lines);
  }
}

} // namespace
