// The plan in files and on paper: the PDF as poppler renders and reads it, SVG and PNG, printing,
// and writes that fail leaving nothing behind.

#include "planview/PlanSamples.h"
#include "planview/PlanViewFixture.h"

#include <RodDisplay/planfigure/PlanOutput.h>
#include <RodDisplay/planfigure/PlanParts.h>
#include <RodDisplay/planfigure/PlanText.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace RodDisplay;

namespace {

// A plan of forty rows, more than a page holds.
CutPlan LongPlan() {
  // The sample's five patterns make four rows, since two are identical; the 36 added below differ
  // in their lengths, so none of them share a row. The longest pair, 945 and 368, still fits the
  // shortest stock of 3000.
  CutPlan plan = SamplePlan();
  for (int i = 0; i < 36; ++i)
    plan.patterns.push_back(
        {size_t(i % 3), {{700 + 7 * i, "Rail", {}}, {333 + i, "", {}}}, 1 + i % 4});
  return plan;
}

// The tool's output; the typeface's ligatures ("ﬀ" in "offcut") read as their letters.
QString RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A tool that is not installed, runs past a minute or reports an error gives an empty string, so
  // callers must check for text or for the file they expected.
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput())
      .normalized(QString::NormalizationForm_KC);
}

class PlanOutput : public testing::Test {
protected:
  // A fatal failure in SetUp keeps the test's body from running, so no test writes to a folder
  // that was never made. The folder and its files go when the fixture is destroyed.
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }
  QString path(const QString& name) const { return folder.filePath(name); }
  QTemporaryDir folder;
};

TEST_F(PlanOutput, ThePdfHoldsTheTitleSummaryPagesAndEveryPatternsLengths) {
  const CutPlan plan = LongPlan();
  ShownView shown(plan);
  ASSERT_TRUE(shown.view->savePlan(path("plan.pdf"))) << shown.view->lastError().toStdString();
  // The dash makes pdftotext write to its standard output, which RunTool returns.
  const QString text = RunTool("pdftotext", {path("plan.pdf"), "-"});
  ASSERT_FALSE(text.isEmpty());
  const QString info = RunTool("pdfinfo", {path("plan.pdf")});
  // Without a match the captured text is empty and reads as 0, which the next check refuses.
  const int pages = QRegularExpression("Pages:\\s+(\\d+)").match(info).captured(1).toInt();
  EXPECT_GE(pages, 2);
  EXPECT_TRUE(text.contains("Sample plan"));
  for (const QString& line : SummaryLines(plan, plan.summary()))
    EXPECT_TRUE(text.contains(line)) << line.toStdString();
  for (int page = 1; page <= pages; ++page)
    EXPECT_TRUE(text.contains(QString("Page %1 of %2").arg(page).arg(pages))) << page;
  // Goes by rows, not patterns: identical patterns are printed once, under the number of the
  // first, so the later ones have no heading to look for.
  for (int row = 0; row < shown.view->rowCount(); ++row) {
    const size_t pattern = size_t(shown.view->rowPattern(row));
    // The space after the number keeps "Pattern 1" from being found in "Pattern 10".
    EXPECT_TRUE(text.contains(QString("Pattern %1 ").arg(pattern + 1))) << row;
    for (const PlanPiece& piece : plan.patterns[pattern].pieces)
      EXPECT_TRUE(text.contains(PlanString(plan.formatLength(piece.length)))) << row;
    for (const QString& line : CutList(plan, pattern))
      EXPECT_TRUE(text.contains(line)) << row;
    const int32_t offcut = plan.offcut(pattern);
    // A rod used up to its end has no offcut label to look for.
    if (offcut > 0) {
      EXPECT_TRUE(text.contains("offcut " + LengthText(plan, offcut))) << row;
    }
  }
}

// A word of `pdftotext -bbox`, in points from the page's top left.
struct PdfWord {
  int page;
  QString text;
  double xMin, yMin, xMax, yMax;
};

std::vector<PdfWord> PdfWords(const QString& pdf) {
  const QString html = RunTool("pdftotext", {"-bbox", pdf, "-"});
  std::vector<PdfWord> words;
  int page = -1;
  static const QRegularExpression tag(
      "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
      "yMax=\"([\\d.]+)\">([^<]*)</word>");
  for (auto match = tag.globalMatch(html); match.hasNext();) {
    const QRegularExpressionMatch m = match.next();
    if (m.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    words.push_back({page, m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                     m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return words;
}

// Every word of an A4 PDF inside the printable area (15 mm in) and above its page's number, which
// every page has.
void ExpectOnPrintableArea(const std::vector<PdfWord>& words) {
  const double margin = 15 / 25.4 * 72, width = 595.28, height = 841.89;
  const int pages = words.back().page + 1;
  std::vector<double> footer(size_t(pages), height);
  for (const PdfWord& word : words)
    if (word.text == "Page") footer[size_t(word.page)] = word.yMin;
  for (int page = 0; page < pages; ++page)
    EXPECT_LT(footer[size_t(page)], height) << "no number on page " << page + 1;
  for (const PdfWord& word : words) {
    SCOPED_TRACE(testing::Message() << "page " << word.page + 1 << ": " << word.text.toStdString());
    EXPECT_GE(word.xMin, margin - 0.5);
    EXPECT_LE(word.xMax, width - margin + 0.5);
    EXPECT_GE(word.yMin, margin - 0.5);
    EXPECT_LE(word.yMax, height - margin + 0.5);
    if (word.yMin < footer[size_t(word.page)] - 0.5) {
      EXPECT_LE(word.yMax, footer[size_t(word.page)]);
    }
  }
}

// Real orders on A4, with and without the cut lists: every word inside the printable area (15 mm
// in) and above the page number's line, the title and page number on every page, every piece's
// length in the text, and the parts list with the totals.
TEST_F(PlanOutput, RealOrdersStayOnThePrintableAreaWithEveryLengthInTheText) {
  const CutPlan plan = RealOrdersPlan();
  ShownView shown(plan);
  for (const bool cutList : {true, false}) {
    SCOPED_TRACE(cutList ? "with cut lists" : "without");
    PlanSaveOptions options;
    options.cutList = cutList;
    ASSERT_TRUE(shown.view->savePlan(path("orders.pdf"), options));
    const std::vector<PdfWord> words = PdfWords(path("orders.pdf"));
    ASSERT_FALSE(words.empty());
    const int pages = words.back().page + 1;
    std::vector<int> titled(size_t(pages), 0);
    for (const PdfWord& word : words)
      titled[size_t(word.page)] += word.text == "Real";
    ExpectOnPrintableArea(words);
    QSet<QString> texts;
    for (const PdfWord& word : words) {
      QString text = word.text;
      texts.insert(text.remove(QRegularExpression("[,:;]$")));
    }
    for (int page = 0; page < pages; ++page)
      EXPECT_GT(titled[size_t(page)], 0) << "no title on page " << page + 1;
    for (const PlanPattern& pattern : plan.patterns)
      for (const PlanPiece& piece : pattern.pieces)
        EXPECT_TRUE(texts.contains(LengthNumber(plan, piece.length))) << piece.length;
    const QString text = RunTool("pdftotext", {path("orders.pdf"), "-"}).simplified();
    // pdftotext gives right-to-left lines in their visual order, and a name in a script no face
    // here has is drawn as boxes: those lines are not compared.
    auto readsBack = [](const QString& text) {
      return !text.isRightToLeft() &&
             std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2E80; });
    };
    for (const PartsListEntry& entry : PartsList(plan))
      if (readsBack(PlanString(entry.part))) {
        EXPECT_TRUE(text.contains(PartsListLine(plan, entry).simplified()))
            << PartsListLine(plan, entry).toStdString();
      }
    if (cutList) {
      // The cut list of the first pattern, per rod and for its 8 rods together.
      for (const char* line : {"4 x 450 mm Leg", "28 x 120 mm Block", "x 8 rods", "32 x 450 mm Leg",
                               "224 x 120 mm Block"})
        EXPECT_TRUE(text.contains(line)) << line;
    }
  }
}

// A legend of 500 parts is taller than a page: the header is scaled to its page, not cut.
TEST_F(PlanOutput, AHeaderTallerThanAPageIsScaledToIt) {
  CutPlan plan;
  plan.title = "Many parts";
  plan.stocks = {{6000, "", {}}};
  for (int i = 0; i < 500; ++i)
    plan.patterns.push_back({0, {{1000 + i, "Part number " + std::to_string(i + 1), {}}}, 1});
  ShownView shown(plan);
  ASSERT_TRUE(shown.view->savePlan(path("parts.pdf")));
  const std::vector<PdfWord> words = PdfWords(path("parts.pdf"));
  ASSERT_FALSE(words.empty());
  ExpectOnPrintableArea(words);
  EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const PdfWord& word) {
    return word.page == 0 && word.text == "#500";
  }));
}

TEST_F(PlanOutput, ARenderedPdfPageIsTheViewsOwnDrawingOfIt) {
  const CutPlan plan = LongPlan();
  ShownView shown(plan);
  ASSERT_TRUE(shown.view->savePlan(path("plan.pdf")));
  // Renders the first page to page.png; the tool adds the ending itself. Its result is not looked
  // at here because a failed run leaves no picture, which the null check below catches.
  RunTool("pdftoppm", {"-r", "96", "-singlefile", "-png", path("plan.pdf"), path("page")});
  QImage rendered(path("page.png"));
  ASSERT_FALSE(rendered.isNull());
  // Both pictures are brought to one format without alpha, so their pixels compare directly.
  rendered = rendered.convertToFormat(QImage::Format_RGB32);

  // The same page drawn here: A4 at 96 pixels to the inch, the page's area 15 mm in.
  QImage drawn(rendered.size(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels; white stands for the paper.
  drawn.fill(Qt::white);
  std::vector<PatternGroup> groups = GroupIdentical(plan);
  {
    QPainter painter(&drawn);
    // 15 mm are 15 / 25.4 inches, about 56.7 pixels at 96 to the inch.
    const double margin = 15 / 25.4 * 96;
    painter.translate(margin, margin);
    PlanPages(plan, groups, shown.view->font(), A4Page(), true).paint(painter, 0);
  }
  // This copy goes with the temporary folder, while the rendered page is kept in the test output
  // folder for looking at.
  drawn.save(path("drawn.png"));
  rendered.save(QString(ROD_TEST_OUTPUT_DIR) + "/plan-pdf-page-1.png");
  // Text is hinted and smoothed differently by the two, so the pictures are compared in blocks
  // of 8 x 8 pixels: every block's mean colour within a small distance, and on the whole nearly
  // the same.
  const int block = 8;
  double total = 0;
  int blocks = 0, far = 0;
  // Strips narrower than a block at the right and bottom edges are left out; they lie within the
  // page's margin.
  for (int by = 0; by + block <= drawn.height(); by += block)
    for (int bx = 0; bx + block <= drawn.width(); bx += block) {
      // The differences are summed with their signs, so ink that moved by a pixel inside a block
      // cancels out, while ink that is missing or of another colour adds up.
      double difference[3] = {0, 0, 0};
      for (int y = by; y < by + block; ++y)
        for (int x = bx; x < bx + block; ++x) {
          const QRgb a = drawn.pixel(x, y), b = rendered.pixel(x, y);
          difference[0] += qRed(a) - qRed(b);
          difference[1] += qGreen(a) - qGreen(b);
          difference[2] += qBlue(a) - qBlue(b);
        }
      // The worst of the three channels counts, so a wrong hue is not averaged away by the
      // channels that match. Dividing by 64 makes it a mean per pixel.
      const double worst =
          std::max({std::abs(difference[0]), std::abs(difference[1]), std::abs(difference[2])}) /
          (block * block);
      total += worst;
      ++blocks;
      far += worst > 40;
    }
  EXPECT_LT(total / blocks, 2.0);
  // An A4 page at this resolution has about 13,800 blocks, so fewer than about 69 may be far off.
  // The mean alone would hide one small wrong spot on a mostly white page.
  EXPECT_LT(far, blocks / 200) << far << " of " << blocks << " blocks differ";
}

TEST_F(PlanOutput, SvgAndPngOfThePlanOrOneRow) {
  const CutPlan plan = SamplePlan();
  ShownView shown(plan);
  ASSERT_TRUE(shown.view->savePlan(path("plan.svg")));
  QFile svg(path("plan.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray text = svg.readAll();
  EXPECT_TRUE(text.contains("<svg"));
  // Vector: paths, not one embedded bitmap for the rods.
  EXPECT_GT(text.count("<path"), 20);

  PlanSaveOptions one;
  one.row = 1;
  // The width is in the plan's own units and the scale multiplies it: 700 * 2 gives the 1400
  // pixels expected below. The whole plan keeps the default scale and stays at 700.
  one.pngScale = 2;
  one.width = 700;
  ASSERT_TRUE(shown.view->savePlan(path("row.png"), one));
  const QImage row(path("row.png"));
  PlanSaveOptions whole;
  whole.width = 700;
  ASSERT_TRUE(shown.view->savePlan(path("plan.png"), whole));
  const QImage all(path("plan.png"));
  EXPECT_EQ(row.width(), 1400);
  EXPECT_EQ(all.width(), 700);
  // Even at twice the scale one row is lower than the four together, so the row option did leave
  // the others out.
  EXPECT_LT(row.height(), all.height());
  EXPECT_GT(row.height(), 100);
}

TEST_F(PlanOutput, AFailedWriteLeavesNothingAndSaysWhereAndWhy) {
  ShownView shown(SamplePlan());
  QSignalSpy errors(shown.view.get(), &PlanView::errorOccurred);
  struct Case {
    QString path;
    PlanSaveOptions options;
    QString reason;
  };
  PlanSaveOptions huge;
  huge.width = 60000;
  huge.pngScale = 8;
  PlanSaveOptions flat, unscaled;
  flat.pngScale = 0;
  unscaled.pngScale = std::numeric_limits<double>::quiet_NaN();
  const QString missing = path("no such folder/plan.pdf");
  const Case cases[] = {
      {missing, {}, ""},
      {path("plan.txt"), {}, "the name must end in .png, .svg or .pdf"},
      {path("kept.png"), huge, "pixels, more than the 268435456 a picture may hold"},
      {path("kept.png"), flat, "scale 0 is not above 0"},
      {path("kept.png"), unscaled, "scale nan is not a number"},
  };
  QFile kept(path("kept.png"));
  ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
  kept.write("what was there");
  kept.close();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    errors.clear();
    EXPECT_FALSE(shown.view->savePlan(c.path, c.options));
    ASSERT_EQ(errors.size(), 1);
    const QString message = errors[0][0].toString();
    EXPECT_TRUE(message.startsWith("Cannot write " + c.path + ": ")) << message.toStdString();
    EXPECT_GT(message.size(), QString("Cannot write " + c.path + ": ").size());
    if (!c.reason.isEmpty()) {
      EXPECT_TRUE(message.endsWith(c.reason)) << message.toStdString();
    }
  }
  EXPECT_FALSE(QFile::exists(missing));
  EXPECT_FALSE(QFile::exists(path("plan.txt")));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "what was there");
  // Nothing else was left in the folder: no temporary files.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"kept.png"});
}

TEST_F(PlanOutput, PrintingPagesTheSameAsThePdf) {
  ShownView shown(LongPlan());
  // Printing into a PDF file needs no printer on the machine and lets pdftotext read the result.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path("printed.pdf"));
  ASSERT_TRUE(shown.view->print(printer));
  ASSERT_TRUE(shown.view->savePlan(path("saved.pdf")));
  const QString printed = RunTool("pdftotext", {path("printed.pdf"), "-"});
  EXPECT_TRUE(printed.contains("Page 1 of"));
  // The same number of cut lists on both ways out shows that printing covers the same rows. The
  // check for a page number above rules out an empty text on the printed side.
  EXPECT_EQ(printed.count("Cut list"),
            RunTool("pdftotext", {path("saved.pdf"), "-"}).count("Cut list"));
}

} // namespace
