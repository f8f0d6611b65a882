// rodplan from the command line, with no display: --check, --pdf, --sheets and --labels on the
// example plans, the plan that does not fit, files that cannot be read or written, and wrong
// command lines.

#include "RunRodplan.h"

#include <RodDisplay/planfile/PlanFile.h>

#include <RodDisplay/plan/PlanGroups.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const QString Examples = QStringLiteral(PLAN_EXAMPLES_DIR);
const QString Generated = QStringLiteral(GENERATED_PLANS_DIR);

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

const std::vector<std::string> WorkshopSummary = {"Workshop order 1042: shelving",
                                                  "Patterns: 8",
                                                  "Rods of 6 m bar (6000 mm): 14",
                                                  "Rods of 3 m bar (3000 mm): 8",
                                                  "Pieces: 114",
                                                  "Offcut: 4808 mm",
                                                  "Yield: 95.1 %"};
const std::vector<std::string> InchesSummary = {"Cabinet doors, inches",
                                                "Patterns: 4",
                                                "Rods of 8 ft board (96 in): 10",
                                                "Rods of 12 ft board (144 in): 2",
                                                "Pieces: 51",
                                                "Offcut: 16.2 in",
                                                "Yield: 97.9 %"};

TEST(Rodplan, CheckPrintsTheSummaryOfEveryExample) {
  const struct {
    QString path;
    std::vector<std::string> summary;
  } cases[] = {
      {Examples + "/workshop.json", WorkshopSummary},
      {Examples + "/workshop.csv", WorkshopSummary},
      {Examples + "/inches.json", InchesSummary},
      {Examples + "/inches.csv", InchesSummary},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const Ran ran = RunRodplan({c.path, "--check"});
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(Lines(ran.out), c.summary);
    EXPECT_EQ(ran.err, "");
  }
  // Qt's standard options are the application's, taken with ours in any order.
  for (const QStringList& arguments :
       {QStringList{"-style", "Fusion", Examples + "/workshop.json", "--check"},
        QStringList{Examples + "/workshop.json", "-platform", "offscreen", "-reverse", "--check"},
        QStringList{"--platform=offscreen", Examples + "/workshop.json", "--check"}}) {
    const Ran ran = RunRodplan(arguments);
    EXPECT_EQ(ran.status, 0) << arguments.join(' ').toStdString() << ": " << ran.err;
    EXPECT_EQ(Lines(ran.out), WorkshopSummary);
  }
  // The generated plan in its two formats: the same figures (the CSV form has no title).
  const Ran json = RunRodplan({Generated + "/large.json", "--check"});
  const Ran csv = RunRodplan({Generated + "/large.csv", "--check"});
  ASSERT_EQ(json.status, 0) << json.err;
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::vector<std::string> figures = Lines(json.out);
  ASSERT_FALSE(figures.empty());
  EXPECT_EQ(figures.front(), "Generated plan of 10000 patterns");
  figures.erase(figures.begin());
  EXPECT_EQ(figures.front(), "Patterns: 10000");
  // The CSV form lists its stock kinds in the order the rows first use them.
  std::vector<std::string> csvFigures = Lines(csv.out);
  std::sort(figures.begin(), figures.end());
  std::sort(csvFigures.begin(), csvFigures.end());
  EXPECT_EQ(csvFigures, figures);
}

// The text under each pattern's heading ("Pattern 3 · ..."), by the pattern's number.
std::map<size_t, std::string> Sections(const std::string& text) {
  std::map<size_t, std::string> sections;
  std::string* section = nullptr;
  for (const std::string& line : Lines(text)) {
    // A heading may stand after a page's form feed, and indented where the layout is kept.
    const size_t start = line.find_first_not_of(" \f");
    if (start != std::string::npos && line.compare(start, 8, "Pattern ") == 0 &&
        std::isdigit(static_cast<unsigned char>(line[start + 8]))) {
      const size_t number = std::strtoul(line.c_str() + start + 8, nullptr, 10);
      section = &sections[number];
    }
    if (section) *section += line + "\n";
  }
  return sections;
}

bool HasWord(const std::string& text, const std::string& word) {
  std::istringstream words(text);
  for (std::string each; words >> each;)
    if (each == word || each == word + ",") return true;
  return false;
}

// Every way of cutting has its section in the PDF's text (identical patterns share the first's):
// each of its pieces' lengths, written as the plan writes them, and the saw's positions.
void ExpectPatternsInPdf(const QString& planPath, const std::string& text) {
  const RodDisplay::PlanFileRead read = RodDisplay::ReadPlanFile(planPath);
  ASSERT_TRUE(read.plan);
  const RodDisplay::CutPlan& plan = *read.plan;
  const std::map<size_t, std::string> sections = Sections(text);
  const std::vector<RodDisplay::PatternGroup> groups = RodDisplay::GroupIdentical(plan);
  EXPECT_EQ(sections.size(), groups.size());
  for (const RodDisplay::PatternGroup& group : groups) {
    const auto found = sections.find(group.first + 1);
    ASSERT_NE(found, sections.end()) << "no section for pattern " << group.first + 1;
    const std::string& section = found->second;
    for (const RodDisplay::PlanPiece& piece : plan.patterns[group.first].pieces)
      EXPECT_TRUE(HasWord(section, plan.formatLength(piece.length)))
          << "pattern " << group.first + 1 << " lacks " << plan.formatLength(piece.length) << ":\n"
          << section;
    // The cut positions' line may wrap beside a long cut list.
    EXPECT_NE(section.find("Cut at "), std::string::npos) << section;
    for (int32_t position : plan.cutPositions(group.first))
      EXPECT_TRUE(HasWord(section, plan.formatLength(position)))
          << "pattern " << group.first + 1 << " lacks the cut at " << plan.formatLength(position)
          << ":\n"
          << section;
  }
}

TEST(Rodplan, PdfOfEveryExampleHoldsEveryPatternsLengths) {
  QTemporaryDir folder;
  for (const QString& plan : {Examples + "/workshop.json", Examples + "/workshop.csv",
                              Examples + "/inches.json", Examples + "/inches.csv"}) {
    SCOPED_TRACE(plan.toStdString());
    const QString pdf = folder.filePath(QFileInfo(plan).fileName() + ".pdf");
    const Ran ran = RunRodplan({plan, "--pdf", pdf});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_EQ(ran.err, "");
    const std::string text = PdfText(pdf);
    ASSERT_FALSE(text.empty());
    ExpectPatternsInPdf(plan, text);
  }
}

// The numbers of the matches of the pattern's first group in the text, in order.
std::vector<int> Numbers(const std::string& text, const QString& pattern) {
  std::vector<int> numbers;
  for (const QRegularExpressionMatch& match :
       QRegularExpression(pattern).globalMatch(QString::fromStdString(text)))
    numbers.push_back(match.captured(1).toInt());
  return numbers;
}

// The PDF's pages, as pdfinfo counts them.
int PdfPages(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdfinfo"), {pdf});
  if (!process.waitForFinished(60000)) return -1;
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
          .match(QString::fromUtf8(process.readAllStandardOutput()));
  return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// Every rod once on the sheets, in cutting order; a label a piece, on the layout asked for.
TEST(Rodplan, SheetsListEveryRodOnceAndLabelsEveryPiece) {
  QTemporaryDir folder;
  const struct {
    QString plan;
    int rods;
    int pieces;
  } cases[] = {{Examples + "/workshop.json", 22, 114}, {Examples + "/inches.csv", 12, 51}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan.toStdString());
    const QString sheets = folder.filePath("sheets.pdf");
    Ran ran = RunRodplan({c.plan, "--sheets", sheets, "--title", "Saw list for Monday"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out + ran.err, "");
    const std::string text = PdfText(sheets);
    std::vector<int> expected(static_cast<size_t>(c.rods));
    for (int i = 0; i < c.rods; ++i)
      expected[static_cast<size_t>(i)] = i + 1;
    EXPECT_EQ(Numbers(text, QStringLiteral("Rod (\\d+) of %1\\b").arg(c.rods)), expected);
    EXPECT_NE(text.find("Saw list for Monday"), std::string::npos);

    const QString labels = folder.filePath("labels.pdf");
    ran = RunRodplan({c.plan, "--labels", labels});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(Numbers(PdfText(labels), QStringLiteral("rod (\\d+) of %1\\b").arg(c.rods)).size(),
              static_cast<size_t>(c.pieces));
    EXPECT_EQ(PdfPages(labels), (c.pieces + 23) / 24);
    ran = RunRodplan({c.plan, "--labels", labels, "--label-layout", "roll-62x29"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(PdfPages(labels), c.pieces);
  }
}

// The generated plan of 10,000 patterns would draw far more than a vector picture may hold: its
// PDF and SVG are refused with the limit before any file is made.
TEST(Rodplan, APlanBeyondTheVectorLimitIsRefusedBeforeAnyFile) {
  QTemporaryDir folder;
  for (const char* format : {"--pdf", "--svg"}) {
    SCOPED_TRACE(format);
    const QString out = folder.filePath(QStringLiteral("large.") + (format + 2));
    const Ran ran = RunRodplan({Generated + "/large.json", format, out});
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("Cannot write " + out.toStdString() + ": the drawing would hold "),
              std::string::npos)
        << ran.err;
    EXPECT_NE(ran.err.find("items, more than the 500000 a vector picture may hold"),
              std::string::npos)
        << ran.err;
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
  }
}

TEST(Rodplan, TheTitleOptionHeadsThePdf) {
  QTemporaryDir folder;
  const QString pdf = folder.filePath("titled.pdf");
  const Ran ran =
      RunRodplan({Examples + "/workshop.json", "--pdf", pdf, "--title", "Saw list for Monday"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Saw list for Monday"), std::string::npos);
  EXPECT_EQ(text.find("Workshop order 1042"), std::string::npos);
}

TEST(Rodplan, SvgAndPngAreWrittenWithNoDisplay) {
  QTemporaryDir folder;
  const QString svg = folder.filePath("plan.svg");
  const QString png = folder.filePath("plan.png");
  EXPECT_EQ(RunRodplan({Examples + "/inches.json", "--svg", svg}).status, 0);
  EXPECT_EQ(RunRodplan({Examples + "/inches.json", "--png", png, "--scale", "2"}).status, 0);
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().contains("<svg"));
  const QImage picture(png);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(RunRodplan({Examples + "/inches.json", "--png", folder.filePath("one.png")}).status, 0);
  // Twice the scale, twice the pixels each way.
  EXPECT_EQ(picture.width(), 2 * QImage(folder.filePath("one.png")).width());
}

TEST(Rodplan, ThePlanThatDoesNotFitPrintsItsLinesAndWritesNothing) {
  const QString json = Examples + "/does-not-fit.json";
  const QString csv = Examples + "/does-not-fit.csv";
  const std::vector<std::string> jsonLines = {
      json.toStdString() +
          ":19:5: Pattern 2: the pieces and cuts need 6011 mm, the stock is 6000 mm",
      json.toStdString() +
          ":30:5: Pattern 4: the pieces and cuts need 3014 mm, the stock is 3000 mm"};
  const std::vector<std::string> csvLines = {
      csv.toStdString() + ":7:1: Pattern 2: the pieces and cuts need 6011 mm, the stock is 6000 mm",
      csv.toStdString() +
          ":14:1: Pattern 4: the pieces and cuts need 3014 mm, the stock is 3000 mm"};
  QTemporaryDir folder;
  for (const auto& [plan, lines] : {std::pair{json, jsonLines}, std::pair{csv, csvLines}})
    for (const QString option : {"--check", "--pdf", "--svg", "--png", "--sheets", "--labels"}) {
      SCOPED_TRACE(plan.toStdString() + " " + option.toStdString());
      QStringList arguments{plan, option};
      if (option != "--check") arguments << folder.filePath("out." + option.mid(2) + ".pdf");
      const Ran ran = RunRodplan(arguments);
      EXPECT_EQ(ran.status, 1);
      EXPECT_EQ(ran.out, "");
      EXPECT_EQ(Lines(ran.err), lines);
      EXPECT_TRUE(
          QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
          << "a file was left";
    }
}

TEST(Rodplan, AFileThatCannotBeReadOrWrittenIsNamedWithTheReason) {
  QTemporaryDir folder;
  const QString missing = folder.filePath("missing.json");
  Ran ran = RunRodplan({missing, "--check"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, missing.toStdString() + ": cannot read: No such file or directory\n");

  const QString nowhere = folder.filePath("no-such-folder/plan.pdf");
  ran = RunRodplan({Examples + "/workshop.json", "--pdf", nowhere});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find(nowhere.toStdString()), std::string::npos) << ran.err;
  EXPECT_FALSE(QFileInfo::exists(folder.filePath("no-such-folder")));
}

// rodplan started by a shell after its command (`ulimit -f 4`). A signal ignored by the test's
// parent would stay ignored in the program, so the file-size signal is set back to its default
// first: only the program itself may ignore it.
Ran RunRodplanAfter(const QString& shellCommand, const QStringList& arguments) {
  QProcess process;
  process.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
  process.start(QStringLiteral("/bin/sh"),
                QStringList{"-c", shellCommand + "; exec \"$0\" \"$@\"", RODPLAN_PROGRAM} +
                    arguments);
  Ran ran;
  if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) return ran;
  ran.status = process.exitCode();
  ran.out = process.readAllStandardOutput().toStdString();
  ran.err = process.readAllStandardError().toStdString();
  return ran;
}

TEST(Rodplan, AFileSizeLimitIsReportedLikeAFullDisk) {
  QTemporaryDir folder;
  for (const QString option : {"--pdf", "--svg"}) {
    SCOPED_TRACE(option.toStdString());
    const QString out = folder.filePath("plan." + option.mid(2));
    const Ran ran = RunRodplanAfter("ulimit -f 4", {Examples + "/workshop.json", option, out});
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.out, "");
    // One line, whatever count of bytes the limit let through.
    const std::vector<std::string> lines = Lines(ran.err);
    ASSERT_EQ(lines.size(), 1u) << ran.err;
    EXPECT_TRUE(
        lines[0].starts_with("Cannot write " + out.toStdString() + ": the write failed after "))
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" bytes: File too large")) << lines[0];
    EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        << "a file was left";
  }
}

TEST(Rodplan, AWrongCommandLineExitsWith2AndTheUsage) {
  const struct {
    QStringList arguments;
    std::string error;
  } cases[] = {
      {{}, "rodplan: No plan file given."},
      {{"a.json", "b.json"}, "rodplan: One plan file at a time."},
      {{"a.json", "--bogus"}, "rodplan: Unknown option 'bogus'."},
      {{"a.json", "--pdf"}, "rodplan: Missing value after '--pdf'."},
      {{"a.json", "--pdf", "a.pdf", "--svg", "a.svg"},
       "rodplan: Only one of --check, --pdf, --svg, --png, --sheets and --labels at a time."},
      {{"a.json", "--check", "--png", "a.png"},
       "rodplan: Only one of --check, --pdf, --svg, --png, --sheets and --labels at a time."},
      {{"a.json", "--sheets", "s.pdf", "--labels", "l.pdf"},
       "rodplan: Only one of --check, --pdf, --svg, --png, --sheets and --labels at a time."},
      {{"a.json", "--sheets", "s.pdf", "--label-layout", "a4-3x7"},
       "rodplan: --label-layout is for --labels."},
      {{"a.json", "--labels", "l.pdf", "--label-layout", "roll-5x5"},
       "rodplan: Unknown label layout \"roll-5x5\": the layouts are a4-3x8, a4-3x7, a4-2x7 and "
       "roll-WxH (W by H mm, 10 to 300 each)."},
      {{"a.json", "--pdf", "a.pdf", "--scale", "2"}, "rodplan: --scale is for --png."},
      {{"a.json", "--png", "a.png", "--scale", "0"},
       "rodplan: --scale takes a number above 0, at most 8, not \"0\"."},
      {{"a.json", "--png", "a.png", "--scale", "two"},
       "rodplan: --scale takes a number above 0, at most 8, not \"two\"."},
      {{"a.json", "--check", "--title", "T"},
       "rodplan: --title is for --pdf, --svg, --png, --sheets and --labels."},
      {{"a.json", "--pdf", ""}, "rodplan: The output file name is empty."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const Ran ran = RunRodplan(c.arguments);
    EXPECT_EQ(ran.status, 2);
    EXPECT_EQ(ran.out, "");
    const std::vector<std::string> lines = Lines(ran.err);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], c.error);
    EXPECT_EQ(lines[2], "Usage: rodplan [options] PLAN");
  }
  const Ran help = RunRodplan({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(Lines(help.out).at(0), "Usage: rodplan [options] PLAN");
}

} // namespace
