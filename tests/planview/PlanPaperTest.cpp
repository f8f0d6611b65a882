// The view's cutting sheets and labels: saved and printed as the plan has them, and a stop, an
// unknown layout or a wrong name leaving no file.

#include "planview/PlanViewFixture.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace RodDisplay;

namespace {

// Gives an empty string when the program doesn't start, runs past 60 seconds or exits with a code
// other than 0. Callers don't check for that: it reaches them as no rods or no page count, and
// their comparison fails.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The rods the sheets head, in the order they come.
QList<int> SheetRods(const QString& pdf) {
  // The total 11 is fixed in the pattern, so this reads only sheets of a plan of 11 rods; for
  // another total the list is empty. The \b keeps "of 110" from matching. A heading found twice is
  // listed twice, so comparing with 1 to 11 also catches repeats and wrong order.
  QList<int> rods;
  // The match iterator keeps its own copy of the expression and the text, so both temporaries may
  // end before the loop body runs.
  for (const QRegularExpressionMatch& match :
       QRegularExpression(QStringLiteral("Rod (\\d+) of 11\\b"))
           .globalMatch(RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})))
    rods << match.captured(1).toInt();
  return rods;
}

// The PDF's pages and the first one's size in points, as pdfinfo gives them.
QString PdfPages(const QString& pdf) {
  const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  const QRegularExpressionMatch size =
      QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+ x [\\d.]+) pts")).match(info);
  // Six A4 pages give "6 of 595 x 842". If pdfinfo fails, both captures are empty and " of " is
  // left, which equals no expected value.
  return pages.captured(1) + QStringLiteral(" of ") + size.captured(1);
}

PlanSaveOptions Paper(PlanPaper paper, const QString& layout = QStringLiteral("a4-3x8")) {
  PlanSaveOptions options;
  options.paper = paper;
  options.labelLayout = layout;
  return options;
}

class PlanPaperTest : public testing::Test {
protected:
  // A fatal failure here keeps the test body from running without a folder. Each test gets its own
  // fixture, and so its own folder.
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString path(const QString& name) const { return folder.filePath(name); }
  QTemporaryDir folder;
};

// The sample plan cuts 11 rods and 141 pieces.
TEST_F(PlanPaperTest, SheetsAndLabelsAreSavedAndPrintedForEveryRodAndPiece) {
  // Rods are the sum of the repeats, 4 + 1 + 2 + 1 + 3 = 11; pieces are each pattern's count times
  // its repeat, 12 + 3 + 6 + 3 + 117 = 141.
  ShownView shown(SamplePlan());
  QList<int> everyRod;
  for (int rod = 1; rod <= 11; ++rod)
    everyRod << rod;
  // The progress must count 1, 2, 3 and so on, never past the total: a skipped or repeated number
  // returns false, which stops the save and fails the assertion.
  int calls = 0;
  ASSERT_TRUE(
      shown.view->savePlan(path("sheets.pdf"), Paper(PlanPaper::Sheets),
                           [&](int done, int pages) { return ++calls == done && done <= pages; }))
      << shown.view->lastError().toStdString();
  EXPECT_EQ(SheetRods(path("sheets.pdf")), everyRod);
  // One progress call is expected for each page in the file.
  EXPECT_EQ(QString::number(calls) + " of 595 x 842", PdfPages(path("sheets.pdf")));

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path("printed-sheets.pdf"));
  ASSERT_TRUE(shown.view->print(printer, Paper(PlanPaper::Sheets)));
  EXPECT_EQ(SheetRods(path("printed-sheets.pdf")), everyRod);

  // Labels: 24 to an A4 sheet, or one a page of a roll (its size in whole points, as Qt writes
  // it); printed on the layout's paper.
  ASSERT_TRUE(shown.view->savePlan(path("labels.pdf"), Paper(PlanPaper::Labels)));
  // 141 labels at 24 a sheet fill five sheets and leave 21 for a sixth.
  EXPECT_EQ(PdfPages(path("labels.pdf")), "6 of 595 x 842");
  ASSERT_TRUE(shown.view->savePlan(path("roll.pdf"), Paper(PlanPaper::Labels, "roll-62x29")));
  // 62 x 29 mm is 175.7 x 82.2 points, rounded to 176 x 82.
  EXPECT_EQ(PdfPages(path("roll.pdf")), "141 of 176 x 82");
  printer.setOutputFileName(path("printed-roll.pdf"));
  ASSERT_TRUE(shown.view->print(printer, Paper(PlanPaper::Labels, "roll-62x29")));
  EXPECT_EQ(PdfPages(path("printed-roll.pdf")), "141 of 176 x 82");
}

TEST_F(PlanPaperTest, AStopAnUnknownLayoutOrAWrongNameLeavesNoFile) {
  ShownView shown(SamplePlan());
  QSignalSpy errors(shown.view.get(), &PlanView::errorOccurred);
  // Lets the first page pass and stops at the second, so both papers must take at least two pages
  // for this plan.
  const auto stop = [](int done, int) { return done < 2; };
  EXPECT_FALSE(shown.view->savePlan(path("stopped.pdf"), Paper(PlanPaper::Labels), stop));
  EXPECT_FALSE(shown.view->savePlan(path("stopped.pdf"), Paper(PlanPaper::Sheets), stop));
  ASSERT_EQ(errors.size(), 2);
  EXPECT_TRUE(errors.front().front().toString().endsWith(": cancelled"));

  const struct {
    QString name;
    PlanSaveOptions options;
    QString reason;
  } cases[] = {
      {"labels.pdf", Paper(PlanPaper::Labels, "a5-9x9"),
       "Unknown label layout \"a5-9x9\": the layouts are a4-3x8, a4-3x7, a4-2x7 and roll-WxH "
       "(W by H mm, 10 to 300 each)"},
      {"sheets.png", Paper(PlanPaper::Sheets), "the name must end in .pdf"},
      {"no folder/sheets.pdf", Paper(PlanPaper::Sheets), ""},
  };
  // The reason is matched as a prefix, so the empty one for the absent folder accepts whatever
  // text follows the colon.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_FALSE(shown.view->savePlan(path(c.name), c.options));
    const QString message = shown.view->lastError();
    EXPECT_TRUE(message.startsWith("Cannot write " + path(c.name) + ": " + c.reason))
        << message.toStdString();
  }
  // Hidden entries and directories are listed too, so a leftover temporary file or a newly made
  // "no folder" would show. This covers the stopped saves above as well.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
}

} // namespace
