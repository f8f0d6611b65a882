// The CSV reader: a header naming the columns, one row a piece, RFC 4180 quoting, and every
// problem as a line "plan.csv:LINE:COLUMN: message" at the cell it concerns.

#include "ReadPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RodDisplay::PlanFormat;

namespace {

// The three rows give the plan's own values in the forms the reader accepts after the first row:
// left blank on the second and repeated unchanged on the third. The header also puts the plan's
// columns before the pattern's, so a cell has to be matched to its column by name.
TEST(CsvReader, ReadsEveryColumnInAnyOrder) {
  const RodDisplay::PlanFileRead read = ReadText(
      "title,unit,decimals,kerf,trim,pattern,stock_label,stock_length,stock_available,repeat,"
      "length,part,colour\n"
      "Frames,in,2,0.13,0.25,P1,12 ft,144,4,3,35.5,stile,#3080c0\n"
      ",,,,,P1,12 ft,144,4,3,11.25,,\n"
      "Frames,in,2,0.13,0.25,P2,8 ft,96,,1,0.07,shim,\n",
      PlanFormat::Csv);
  // The checks below dereference the plan, so a refused text must stop the test here; the reader's
  // messages then say why it was refused.
  ASSERT_TRUE(read.plan) << read.messages.join("\n").toStdString();
  const RodDisplay::CutPlan& plan = *read.plan;
  EXPECT_EQ(plan.title, "Frames");
  EXPECT_EQ(plan.unit, "in");
  EXPECT_EQ(plan.decimals, 2);
  // Lengths are whole numbers counted in the last declared decimal: with decimals 2, a kerf of
  // 0.13 is held as 13 and a stock of 144 as 14400.
  EXPECT_EQ(plan.kerf, 13);
  EXPECT_EQ(plan.trim, 25);
  // The two "12 ft" rows share one stock kind, and kinds stand in the order the rows first name
  // them.
  ASSERT_EQ(plan.stocks.size(), 2u);
  EXPECT_EQ(plan.stocks[0].label, "12 ft");
  EXPECT_EQ(plan.stocks[0].length, 14400);
  EXPECT_EQ(plan.stocks[0].available, 4);
  EXPECT_EQ(plan.stocks[1].label, "8 ft");
  // An empty count leaves the optional without a value, which is not the same as a count of 0.
  EXPECT_FALSE(plan.stocks[1].available);
  ASSERT_EQ(plan.patterns.size(), 2u);
  // A pattern refers to its stock by index into plan.stocks, not by label.
  EXPECT_EQ(plan.patterns[0].stock, 0u);
  // Both rows of P1 state repeat 3; it belongs to the pattern, so the rows agree on it and it is
  // not added up.
  EXPECT_EQ(plan.patterns[0].repeat, 3);
  ASSERT_EQ(plan.patterns[0].pieces.size(), 2u);
  EXPECT_EQ(plan.patterns[0].pieces[0].length, 3550);
  EXPECT_EQ(plan.patterns[0].pieces[0].part, "stile");
  EXPECT_EQ(plan.patterns[0].pieces[0].rgb, 0x3080C0u);
  EXPECT_EQ(plan.patterns[0].pieces[1].length, 1125);
  EXPECT_FALSE(plan.patterns[0].pieces[1].rgb);
  EXPECT_EQ(plan.patterns[1].stock, 1u);
  // The zero after the point has to keep its place: 0.07 at two decimals is 7, while 35.5 above is
  // padded to 3550.
  EXPECT_EQ(plan.patterns[1].pieces[0].length, 7);
}

// What was ordered: rows of no pattern with a part, a length and a quantity, anywhere among the
// pieces; the keep length is a plan value of the first row.
TEST(CsvReader, ReadsWhatWasOrderedAndTheKeepLength) {
  // The first row here is an ordered one, so the keep length of 500 must be taken from it although
  // it belongs to no pattern.
  const RodDisplay::PlanFileRead read =
      ReadText("pattern,stock_length,repeat,length,part,quantity,keep_length\n"
               ",,,1200,leg,8,500\n1,6000,2,1200,leg,,\n,,,950,,3,\n",
               PlanFormat::Csv);
  ASSERT_TRUE(read.plan) << read.messages.join("\n").toStdString();
  EXPECT_EQ(read.plan->keepLength, 500);
  ASSERT_EQ(read.plan->ordered.size(), 2u);
  EXPECT_EQ(read.plan->ordered[0].part, "leg");
  EXPECT_EQ(read.plan->ordered[0].length, 1200);
  EXPECT_EQ(read.plan->ordered[0].quantity, 8);
  // An ordered row may leave its part empty; the line is kept, with its length and quantity.
  EXPECT_EQ(read.plan->ordered[1].part, "");
  EXPECT_EQ(read.plan->ordered[1].quantity, 3);
  ASSERT_EQ(read.plan->patterns.size(), 1u);
  // The ordered rows before and after the pattern's row add no pieces to it.
  EXPECT_EQ(read.plan->patterns[0].pieces.size(), 1u);
}

// Without a label column, stock kinds are told apart by their lengths and named by them.
TEST(CsvReader, StockKindsWithoutLabelsAreNamedByTheirLengths) {
  const RodDisplay::PlanFileRead read = ReadText("pattern,stock_length,repeat,length,part\n"
                                                 "1,6000,2,1200,leg\n2,3000,1,950,rail\n"
                                                 "3,6000,1,950,rail\n",
                                                 PlanFormat::Csv);
  ASSERT_TRUE(read.plan) << read.messages.join("\n").toStdString();
  ASSERT_EQ(read.plan->stocks.size(), 2u);
  // The text has no unit column, and the name made from the length carries mm.
  EXPECT_EQ(read.plan->stocks[0].label, "6000 mm");
  EXPECT_EQ(read.plan->stocks[1].label, "3000 mm");
  // The third pattern's 6000 finds the first kind again, so its index is 0 and no third kind is
  // added.
  EXPECT_EQ(read.plan->patterns[2].stock, 0u);
}

// Quoted cells hold commas, doubled quotes and line breaks; lines end in LF or CR LF; a byte
// order mark before the header is passed over; blank lines and rows of empty cells are skipped.
TEST(CsvReader, ReadsQuotedCellsAndSpreadsheetLineEnds) {
  // The blank line falls between two rows of pattern 1 and must not end the pattern. The last row
  // has no line end and quotes its numbers, which must still be read as a full row.
  const std::string text = "\xEF\xBB\xBFpattern,stock_length,repeat,length,part\r\n"
                           "1,6000,1,1200,\"leg, left\"\r\n"
                           "\r\n"
                           "1,6000,1,950,\"the \"\"long\"\" rail\"\n"
                           "1,6000,1,450,\"two\nlines\"\n"
                           ",,,,\n"
                           "\"2\",\"3000\",\"1\",\"780\",shelf";
  const RodDisplay::PlanFileRead read = ReadText(text, PlanFormat::Csv);
  ASSERT_TRUE(read.plan) << read.messages.join("\n").toStdString();
  ASSERT_EQ(read.plan->patterns.size(), 2u);
  const auto& pieces = read.plan->patterns[0].pieces;
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].part, "leg, left");
  EXPECT_EQ(pieces[1].part, "the \"long\" rail");
  EXPECT_EQ(pieces[2].part, "two\nlines");
  // Quotes do not turn a cell into text: "780" in quotes is still the number 780.
  EXPECT_EQ(read.plan->patterns[1].pieces[0].length, 780);
  EXPECT_EQ(read.plan->patterns[1].pieces[0].part, "shelf");
}

struct Case {
  const char* name;
  std::string text;
  // The whole list expected, in order of line and column, both counted from 1.
  std::vector<std::string> messages;
};

const std::string Header = "pattern,stock_length,repeat,length,part\n";

TEST(CsvReader, NamesEveryProblemAtItsLineAndColumn) {
  // Broken quoting is reported alone, without complaints about an empty plan. Rows with a wrong
  // number of fields are left out and the rest is still checked, which adds the messages about no
  // stock kinds and no patterns. A piece whose length cannot be read does not count towards the
  // fit: beside 5.25, the 700 alone overfills the 600 stock.
  const Case cases[] = {
      {"an empty file", "", {"plan.csv:1:1: the file has no header row"}},
      {"columns missing, unknown and twice",
       "pattern,lenght,part,repeat,part\n",
       {"plan.csv:1:1: the header has no column \"stock_length\"",
        "plan.csv:1:1: the header has no column \"length\"",
        "plan.csv:1:9: unknown column \"lenght\"", "plan.csv:1:28: a second column \"part\""}},
      {"a quote inside an unquoted cell",
       Header + "1,6000,1,12\"00,leg\n",
       {"plan.csv:2:12: a quote inside a field: quote the whole field and double the quotes in "
        "it"}},
      {"text after a closing quote",
       Header + "1,6000,1,\"1200\"x,leg\n",
       {"plan.csv:2:16: a quote inside a field: quote the whole field and double the quotes in "
        "it"}},
      {"a quoted cell that is never closed",
       Header + "1,6000,1,1200,\"leg\n2,6000",
       {"plan.csv:2:15: a quoted field is not closed"}},
      {"rows too short and too long, so no stock kinds and no patterns",
       Header + "1,6000,1,1200\n1,6000,1,1200,leg,extra\n",
       {"plan.csv:1:1: The plan has no stock kinds", "plan.csv:1:1: The plan has no patterns",
        "plan.csv:2:1: the row has 4 fields; the header has 5",
        "plan.csv:3:1: the row has 6 fields; the header has 5"}},
      {"empty and malformed cells",
       Header + "1,6000,,1200,leg\n2,6000,1,,leg\n3,6 m,1,100,leg\n4,6000,2.5,1.5,leg\n",
       {"plan.csv:2:8: repeat is empty", "plan.csv:3:10: length is empty",
        "plan.csv:4:3: stock_length \"6 m\" is not a number",
        "plan.csv:5:8: repeat 2.5 is not a whole number",
        "plan.csv:5:12: length 1.5 has 1 decimal; the plan declares 0"}},
      {"a pattern's rows apart, and rows that disagree on its stock and repeat",
       Header + "1,6000,2,1200,leg\n1,3000,2,950,rail\n1,6000,3,780,shelf\n2,6000,1,100,x\n"
                "1,6000,2,100,y\n",
       {"plan.csv:3:3: pattern \"1\" is cut from another stock on its first row",
        "plan.csv:4:8: pattern \"1\" has repeat 2 on its first row",
        "plan.csv:6:1: pattern \"1\" goes on after another began; keep a pattern's rows together"}},
      {"plan values: given late, or differing from the first row",
       "pattern,stock_length,repeat,length,part,kerf,decimals\n1,6000,1,1200,leg,,1\n"
       "1,6000,1,950,rail,3,1\n1,6000,1,950,rail,,2\n",
       {"plan.csv:3:19: the plan's kerf is given on its first row",
        "plan.csv:4:20: decimals \"2\" differs from \"1\" on the first row"}},
      {"a line after a quoted line break",
       Header + "1,6000,1,1200,\"a\nb\"\n1,6000,1,x,leg\n",
       {"plan.csv:4:10: length \"x\" is not a number"}},
      {"bytes that are not UTF-8, at their line and column",
       Header + "1,6000,1,1200,l\xC3\xA9g\n1,6000,1,950,r\xE9il\n",
       {"plan.csv:3:15: bytes that are not UTF-8"}},
      {"a repeat of 0 beside a length of too many decimals, and a pattern still too full",
       "pattern,stock_length,repeat,length,part,decimals\n1,600,0,5.25,a,1\n1,600,0,700,b,\n",
       {"plan.csv:2:1: Pattern 1: the pieces and cuts need at least 700 mm, the stock is 600 mm",
        "plan.csv:2:7: Pattern 1: the repeat is 0; it must be at least 1",
        "plan.csv:2:9: length 5.25 has 2 decimals; the plan declares 1"}},
      {"ordered rows: what a pattern's row holds, a quantity on a pattern's row, bad values",
       "pattern,stock_length,repeat,length,part,quantity,keep_length\n1,600,1,100,a,,-1\n"
       ",600,,100,a,2,\n1,600,1,100,a,2,\n,,,0,b,x,\n",
       {"plan.csv:2:16: The keep length is -1 mm; it must not be negative",
        "plan.csv:3:2: stock_length is not given on a row of what was ordered",
        "plan.csv:4:15: quantity is given only on a row of what was ordered, whose pattern is "
        "empty",
        "plan.csv:5:4: Ordered line 2 (b): the length is 0 mm; it must be above 0",
        "plan.csv:5:8: quantity \"x\" is not a whole number"}},
      {"the model's own problems",
       Header + "1,6000,0,1200,leg\n2,1000,1,600,a\n2,1000,1,600,b\n",
       {"plan.csv:2:8: Pattern 1: the repeat is 0; it must be at least 1",
        "plan.csv:3:1: Pattern 2: the pieces and cuts need 1200 mm, the stock is 1000 mm"}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure, since the cases share one expectation and the loop goes on
    // after one fails.
    SCOPED_TRACE(c.name);
    // Comparing whole lists makes a missing, extra or misplaced message fail, not just a wrong
    // one.
    EXPECT_EQ(MessagesOf(c.text, PlanFormat::Csv), c.messages);
  }
}

} // namespace
