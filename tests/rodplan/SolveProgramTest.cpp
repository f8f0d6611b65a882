// rodplan solve from the command line, with no display: the plan's summary and its rods against
// the bound, the plan written and read back, infeasible orders refused with nothing written,
// and wrong command lines.

#include "RunRodplan.h"

#include <RodDisplay/planfile/PlanFile.h>
#include <RodDisplay/planfile/PlanSummaryText.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// The macro must be a string literal for QStringLiteral. File names are appended with their own
// leading slash.
const QString Orders = QStringLiteral(ORDER_EXAMPLES_DIR);

// Goes through the library's own summary text, so what the program printed can be compared with
// the plan it wrote.
std::vector<std::string> SummaryOf(const RodDisplay::CutPlan& plan) {
  std::vector<std::string> lines;
  for (const QString& line : RodDisplay::PlanSummaryLines(plan))
    lines.push_back(line.toStdString());
  return lines;
}

// Runs each order format against each plan format. The folder is shared, so the second order
// writes over the first one's plan files.
TEST(RodplanSolve, PrintsTheSummaryAndTheBoundAndWritesThePlanThatReadsBack) {
  QTemporaryDir folder;
  for (const char* order : {"/workshop.json", "/workshop.csv"})
    for (const char* written : {"plan.json", "plan.csv"}) {
      SCOPED_TRACE(std::string(order) + " to " + written);
      const QString out = folder.filePath(written);
      const Ran ran = RunRodplan({"solve", Orders + order, "--plan", out});
      ASSERT_EQ(ran.status, 0) << ran.err;
      EXPECT_EQ(ran.err, "");
      // The expected lines come from the plan read back from disk, so a plan that lost something
      // in writing no longer matches what was printed.
      const RodDisplay::PlanFileRead read = RodDisplay::ReadPlanFile(out);
      ASSERT_TRUE(read.plan) << read.messages.join("\n").toStdString();
      std::vector<std::string> expected = SummaryOf(*read.plan);
      // The bound is no part of the plan's summary; solve prints this line after it.
      expected.push_back("Rods: 12 (lower bound 12: optimal)");
      EXPECT_EQ(Lines(ran.out), expected);
      // Fixed values as well, since the comparison above would also hold if the printed and the
      // written plan were wrong in the same way.
      EXPECT_EQ(expected.front(), "Workshop order 1187: window frames");
      EXPECT_EQ(expected[2], "Rods of 6 m bar (6000 mm): 12");
      EXPECT_EQ(expected[3], "Pieces: 113");
    }
}

// Kinds of different costs: the rods alone, and the cost against its bound, the gap rounded up.
TEST(RodplanSolve, PrintsTheCostAgainstItsBoundWhereTheKindsCostDifferently) {
  const Ran ran = RunRodplan({"solve", Orders + "/two-stocks.json"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const std::vector<std::string> lines = Lines(ran.out);
  // With fewer than two lines, size() - 2 would wrap around and index far outside the vector.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "Rods: 11");
  // The gap is 2: 2.08 % of 96 or 2.04 % of 98, and either one rounded up to a tenth gives 2.1.
  EXPECT_EQ(lines.back(), "Cost: 98 (lower bound 96: within 2.1 %)");
}

TEST(RodplanSolve, RefusesAnOrderWithoutAPlanAndWritesNothing) {
  QTemporaryDir folder;
  const QString noStock = folder.filePath("no-stock.json");
  QFile file(noStock);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Each rod holds one piece: the stock's length would hold three, its rods not.
  file.write(R"({"stocks": [{"label": "A", "length": 600, "available": 2}],
                 "parts": [{"length": 400, "quantity": 3}]})");
  // Closing flushes the text to disk before the program, a process of its own, reads it.
  file.close();
  // Two kinds of refusal. The first order fails on total length, 19036 against 11994, and its
  // message points to a line and column. The second passes on length, 2 x 600 = 3 x 400 = 1200,
  // but two rods give only two pieces of 400, so its message names the file alone.
  const struct {
    QString order;
    std::string err;
  } cases[] = {
      {Orders + "/too-little-stock.json",
       (Orders + "/too-little-stock.json").toStdString() +
           ":6:13: The order needs 19036 mm of rod, a kerf with each piece; the stock available "
           "holds 11994 mm after the trims, a kerf with each rod\n"},
      {noStock, noStock.toStdString() +
                    ": The stock available cannot hold the order: even the best use of it "
                    "leaves pieces uncut\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.order.toStdString());
    // Both cases use the same two names, so a file left by the first would fail the second too.
    const QString plan = folder.filePath("plan.json");
    const QString pdf = folder.filePath("plan.pdf");
    const Ran ran = RunRodplan({"solve", c.order, "--plan", plan, "--pdf", pdf});
    // Status 1 is for an order that has no plan, 2 for a wrong command line as in the next test;
    // RunRodplan leaves -1 when the program did not end normally.
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, c.err);
    EXPECT_FALSE(QFile::exists(plan));
    EXPECT_FALSE(QFile::exists(pdf));
  }
}

TEST(RodplanSolve, DrawsThePlanAndRefusesWrongCommandLines) {
  QTemporaryDir folder;
  const QString pdf = folder.filePath("plan.pdf");
  const Ran drawn = RunRodplan({"solve", Orders + "/workshop.csv", "--pdf", pdf});
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5).startsWith("%PDF-"));

  // The paper for the saw of the plan just made: every rod once, a label a piece.
  const QString sheets = folder.filePath("sheets.pdf");
  const QString labels = folder.filePath("labels.pdf");
  // Solves again from the JSON order, so the paper belongs to this run's plan and not to the PDF
  // drawn above.
  const Ran paper = RunRodplan({"solve", Orders + "/workshop.json", "--sheets", sheets, "--labels",
                                labels, "--label-layout", "roll-62x29"});
  ASSERT_EQ(paper.status, 0) << paper.err;
  const std::string sheetText = PdfText(sheets);
  EXPECT_NE(sheetText.find("Rod 12 of 12"), std::string::npos) << sheetText;
  // No rod is counted beyond the 12. This also holds for an empty text, as PdfText returns when
  // pdftotext does not finish, so it relies on the check above it.
  EXPECT_EQ(sheetText.find("of 13"), std::string::npos);
  const std::string labelText = PdfText(labels);
  EXPECT_NE(labelText.find("rod 12 of 12"), std::string::npos) << labelText.substr(0, 400);

  // The test never creates a.json or b.json: the expected messages are about the arguments, not
  // about a file that cannot be read.
  const struct {
    QStringList arguments;
    std::string first;
  } wrong[] = {
      {{"solve"}, "rodplan: No order file given."},
      {{"solve", "a.json", "b.json"}, "rodplan: One order file at a time."},
      {{"solve", "a.json", "--time-limit", "0"},
       "rodplan: --time-limit takes a number of seconds above 0, not \"0\"."},
      {{"solve", "a.json", "--plan", ""}, "rodplan: The output file name is empty."},
      {{"solve", "a.json", "--check"}, "rodplan: Unknown option 'check'."},
      {{"solve", "a.json", "--label-layout", "a4-3x7"}, "rodplan: --label-layout is for --labels."},
  };
  for (const auto& c : wrong) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Ran ran = RunRodplan(c.arguments);
    EXPECT_EQ(ran.status, 2);
    // Stops before front() is called on an empty list.
    ASSERT_FALSE(Lines(ran.err).empty());
    EXPECT_EQ(Lines(ran.err).front(), c.first);
  }
  // The usage lists the solve form beside the plan's.
  const Ran help = RunRodplan({"--help"});
  EXPECT_NE(help.out.find("rodplan [options] solve ORDER"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--time-limit <seconds>"), std::string::npos);
}

} // namespace
