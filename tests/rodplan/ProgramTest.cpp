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
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the built program as a child process and judges it by its exit status, its two output
// streams and the files it leaves. Status 0 is success, 1 a plan or file that fails, 2 a wrong
// command line; the -1 that Ran starts with remains when the process crashes or runs out of time.
// To check a PDF, pdftotext turns it back into text, Sections splits that by pattern heading, and
// HasWord looks for lengths worked out from the same plan read in this process. Tests that write
// files do so in a temporary folder of their own.
const QString Examples = QStringLiteral(PLAN_EXAMPLES_DIR);
const QString Generated = QStringLiteral(GENERATED_PLANS_DIR);

// The JSON and the CSV example must both print exactly these lines. PlanFileTest.cpp expects the
// same ones from SummaryLines, so a change of wording touches both places.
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
  // Null until the first heading, so the title and summary above it are dropped. The pointer stays
  // valid while sections are added, because std::map does not move its elements; a vector in its
  // place would break this.
  std::string* section = nullptr;
  for (const std::string& line : Lines(text)) {
    // A heading may stand after a page's form feed, and indented where the layout is kept.
    const size_t start = line.find_first_not_of(" \f");
    // "Pattern " is 8 characters long, and its space keeps out a summary line such as "Patterns:
    // 8". Reading line[start + 8] is within bounds even when the line ends there, since a string
    // gives a null character at its size. The cast is needed because isdigit is undefined for
    // negative values, which bytes of UTF-8 text can be.
    if (start != std::string::npos && line.compare(start, 8, "Pattern ") == 0 &&
        std::isdigit(static_cast<unsigned char>(line[start + 8]))) {
      const size_t number = std::strtoul(line.c_str() + start + 8, nullptr, 10);
      // A number seen before finds its section again, so a heading repeated further on appends to
      // the text instead of replacing it.
      section = &sections[number];
    }
    if (section) *section += line + "\n";
  }
  return sections;
}

// Compares whole words, so 120 is not found inside 1203.5 as a plain substring search would find
// it. A comma right after the word is allowed, as in a list of positions.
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

TEST(Rodplan, TheTitleOptionHeadsThePdf) {
  QTemporaryDir folder;
  const QString pdf = folder.filePath("titled.pdf");
  const Ran ran =
      RunRodplan({Examples + "/workshop.json", "--pdf", pdf, "--title", "Saw list for Monday"});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const std::string text = PdfText(pdf);
  EXPECT_NE(text.find("Saw list for Monday"), std::string::npos);
  // The option replaces the plan's own title rather than standing beside it.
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
  // With no --scale this gives the size to measure against. Had it written nothing, the image
  // loaded from it would be null with width 0, and the comparison would fail.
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
  // Only the path is required here, as the wording of the reason is left open.
  EXPECT_NE(ran.err.find(nowhere.toStdString()), std::string::npos) << ran.err;
  // The program must not create the missing folder to make room for its output.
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

// The workshop example with its title, stock labels and part names given hostile text.
QByteArray HostilePlan(const QString& title, const QString& label, const QString& part) {
  QFile file(Examples + "/workshop.json");
  if (!file.open(QIODevice::ReadOnly)) return {};
  QJsonObject plan = QJsonDocument::fromJson(file.readAll()).object();
  plan["title"] = title;
  QJsonArray stocks = plan["stocks"].toArray();
  for (QJsonValueRef stock : stocks) {
    QJsonObject kind = stock.toObject();
    kind["label"] = kind["label"].toString() + label;
    stock = kind;
  }
  plan["stocks"] = stocks;
  QJsonArray patterns = plan["patterns"].toArray();
  for (QJsonValueRef each : patterns) {
    QJsonObject pattern = each.toObject();
    pattern["stock"] = pattern["stock"].toString() + label;
    QJsonArray pieces = pattern["pieces"].toArray();
    for (QJsonValueRef piece : pieces) {
      QJsonObject one = piece.toObject();
      one["part"] = one["part"].toString() + part;
      piece = one;
    }
    pattern["pieces"] = pieces;
    each = pattern;
  }
  plan["patterns"] = patterns;
  return QJsonDocument(plan).toJson();
}

// The SVG's elements by name and its texts, or the parser's error.
struct ParsedSvg {
  QString error;
  std::map<QString, int> elements;
  QString title;
  QStringList texts;
};

ParsedSvg ParseSvg(const QByteArray& bytes) {
  ParsedSvg svg;
  QXmlStreamReader reader(bytes);
  while (!reader.atEnd()) {
    if (reader.readNext() != QXmlStreamReader::StartElement) continue;
    const QString name = reader.name().toString();
    ++svg.elements[name];
    if (name == "title") svg.title = reader.readElementText();
    if (name == "text") svg.texts << reader.readElementText();
  }
  if (reader.hasError()) svg.error = reader.errorString();
  return svg;
}

// One pattern of 10,000 pieces of length 1 (a file of a few hundred kilobytes): each label stood
// on its own tier with a leader down the whole row, so the picture grew with the pieces and the
// pixels painted with their square. Now it checks and draws in work the test counts: the SVG's
// texts and bytes and the PNG's height stay within a small multiple of the pieces' lines.
TEST(Rodplan, TenThousandPiecesOfOneAreDrawnInBoundedWork) {
  QTemporaryDir folder;
  QJsonArray pieces;
  for (int i = 0; i < 10'000; ++i)
    pieces.append(QJsonObject{{"length", 1}, {"part", i % 2 ? "Pin" : "Peg"}});
  const QJsonObject plan{
      {"title", "Ten thousand pieces of one"},
      {"stocks", QJsonArray{QJsonObject{{"label", "Bar"}, {"length", 20'000}}}},
      {"patterns", QJsonArray{QJsonObject{{"stock", "Bar"}, {"pieces", pieces}}}}};
  const QString path = folder.filePath("ones.json");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QJsonDocument(plan).toJson(QJsonDocument::Compact));
  file.close();
  EXPECT_EQ(RunRodplan({path, "--check"}).status, 0);
  for (const QString format : {"svg", "pdf", "png"}) {
    const QString out = folder.filePath("ones." + format);
    const Ran ran = RunRodplan({path, "--" + format, out});
    ASSERT_EQ(ran.status, 0) << format.toStdString() << ": " << ran.err;
  }
  QFile svg(folder.filePath("ones.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray bytes = svg.readAll();
  EXPECT_LT(bytes.size(), 8'000'000);
  const ParsedSvg parsed = ParseSvg(bytes);
  ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
  EXPECT_LT(parsed.elements.at("text"), 2'000);
  EXPECT_LT(QImage(folder.filePath("ones.png")).height(), 20'000);
}

// Plans written to hurt what reads their outputs: markup, XML's own delimiters, control
// characters and bidirectional overrides, "%1" placeholders, a title of a megabyte. Each is
// checked and written as PDF, SVG and PNG. The terminal shows the controls escaped and the
// placeholders as typed; an SVG parses as XML, holds no element the plan did not draw and every
// text the XML writer escaped; and the work is bounded by what the test counts: the SVG's bytes
// and its text elements.
TEST(Rodplan, HostilePlansGiveWellFormedFilesAndEscapedLines) {
  const QString script = "</title><script>alert(document.domain)</script><title>";
  const QString delimiters = "]]> & <!-- <![CDATA[ \"'";
  const QString controls = QString("\x1b]0;retitled\x07\x1b[2J\r") + QChar(0x202E) + "evil";
  const QString megabyte(1 << 20, 'T');
  const struct {
    const char* name;
    QString title, label, part;
    // What --check prints of the title and the labels.
    std::string shownTitle, shownLabel;
  } cases[] = {
      {"markup", script, "<b>", "<img src=x onerror=alert(1)>", script.toStdString(), "<b>"},
      {"delimiters", delimiters, "]]>", "<!--", delimiters.toStdString(), "]]>"},
      {"controls", controls, " \x1b[31m", "\x1b]0;x\x07",
       "\\x1b]0;retitled\\x07\\x1b[2J\\x0d\\u202eevil", " \\x1b[31m"},
      {"placeholders", "%1 %2 yield %6 %", " L%1", "%2", "%1 %2 yield %6 %", " L%1"},
      {"a megabyte", megabyte, "", "", megabyte.toStdString(), ""},
  };
  QTemporaryDir folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString plan = folder.filePath(QString(c.name) + ".json");
    QFile file(plan);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(HostilePlan(c.title, c.label, c.part));
    file.close();

    const Ran check = RunRodplan({plan, "--check"});
    ASSERT_EQ(check.status, 0) << check.err;
    const std::vector<std::string> lines = Lines(check.out);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], c.shownTitle);
    EXPECT_EQ(lines[2], "Rods of 6 m bar" + c.shownLabel + " (6000 mm): 14");
    EXPECT_EQ(check.out.find('\x1b'), std::string::npos) << "a raw escape reached the terminal";

    const QString svgPath = folder.filePath(QString(c.name) + ".svg");
    const Ran svg = RunRodplan({plan, "--svg", svgPath});
    ASSERT_EQ(svg.status, 0) << svg.err;
    QFile written(svgPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The title once in <title>, the drawing as it is for any plan of this size.
    EXPECT_LT(bytes.size(), c.title.toUtf8().size() + 200'000);
    const ParsedSvg parsed = ParseSvg(bytes);
    ASSERT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    for (const auto& [name, count] : parsed.elements)
      EXPECT_TRUE(QStringList({"svg", "title", "style", "g", "clipPath", "path", "rect", "text"})
                      .contains(name))
          << name.toStdString() << " in the SVG";
    EXPECT_LT(parsed.elements.at("text"), 200);
    // The title whole in its element, less what XML cannot hold (and a carriage return read back
    // as a line feed, as XML reads any); drawn first, in one text a run of one direction, a long
    // one cut to at most 200 characters and the header's width, with "…".
    QString holdable = c.title;
    holdable.remove(QRegularExpression("[\\x00-\\x08\\x0b\\x0c\\x0e-\\x1f]")).replace('\r', '\n');
    EXPECT_EQ(parsed.title, holdable);
    if (holdable.size() > 200) {
      const QString drawn = parsed.texts.front();
      EXPECT_LE(drawn.size(), 200);
      EXPECT_TRUE(drawn.endsWith(QChar(0x2026)) && holdable.startsWith(drawn.chopped(1)))
          << drawn.toStdString();
    } else {
      EXPECT_TRUE(parsed.texts.join(QString()).startsWith(holdable))
          << parsed.texts.front().toStdString();
    }

    for (const QString format : {"pdf", "png"}) {
      const QString out = folder.filePath(QString(c.name) + "." + format);
      const Ran ran = RunRodplan({plan, "--" + format, out});
      EXPECT_EQ(ran.status, 0) << format.toStdString() << ": " << ran.err;
      EXPECT_GT(QFileInfo(out).size(), 1000) << format.toStdString();
    }
  }
}

// An output that is the plan's own file, by any name, is refused before anything is read or
// made, and the plan stays byte for byte as it was.
TEST(Rodplan, TheOutputIsNeverThePlanItself) {
  QTemporaryDir folder;
  const QString plan = folder.filePath("plan.svg");
  ASSERT_TRUE(QFile::copy(Examples + "/workshop.json", plan));
  ASSERT_TRUE(QFile::link(plan, folder.filePath("link.svg")));
  ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
  ASSERT_TRUE(QFile::link(folder.path(), folder.filePath("sub/up")));
  QFile original(plan);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = original.readAll();
  original.close();
  const struct {
    QString input, output;
  } cases[] = {
      {plan, plan},
      {plan, folder.filePath("link.svg")},
      {folder.filePath("link.svg"), plan},
      {plan, folder.filePath("sub/../plan.svg")},
      {plan, folder.filePath("sub/up/plan.svg")},
  };
  for (const auto& c : cases)
    for (const char* option : {"--svg", "--pdf", "--png"}) {
      SCOPED_TRACE(c.input.toStdString() + " " + option + " " + c.output.toStdString());
      const Ran ran = RunRodplan({c.input, option, c.output});
      EXPECT_EQ(ran.status, 1);
      EXPECT_EQ(ran.err, "Cannot write " + c.output.toStdString() +
                             ": it is the plan file being read, which it would replace\n");
      ASSERT_TRUE(original.open(QIODevice::ReadOnly));
      EXPECT_EQ(original.readAll(), bytes);
      original.close();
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
       "rodplan: --scale takes a number from 0.1 to 8, not \"0\"."},
      {{"a.json", "--png", "a.png", "--scale", "two"},
       "rodplan: --scale takes a number from 0.1 to 8, not \"two\"."},
      {{"a.json", "--png", "a.png", "--scale", "1e-300"},
       "rodplan: --scale takes a number from 0.1 to 8, not \"1e-300\"."},
      {{"a.json", "--png", "a.png", "--scale", "0.09"},
       "rodplan: --scale takes a number from 0.1 to 8, not \"0.09\"."},
      {{"a.json", "--png", "a.png", "--scale", "nan"},
       "rodplan: --scale takes a number from 0.1 to 8, not \"nan\"."},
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
