// rodplan --svg and --pdf of a plan read a pattern at a time against the same files written from
// the plan read whole: the same SVG, byte for byte, and the same PDF text, for plans with
// identical patterns, several stock kinds and what was ordered, in both formats; a plan that
// cannot be read so is left to the whole read.

#include <viewer/PlanOutput.h>
#include <viewer/StreamedOutput.h>

#include <RodDisplay/planfile/PlanFile.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace RodDisplay;

// 1,000 patterns over three stock kinds, a third of them repeating one of a few others, with
// coloured and unnamed pieces and an order.
CutPlan ManyPatterns() {
  CutPlan plan;
  plan.title = "Many patterns";
  plan.kerf = 3;
  plan.trim = 5;
  plan.stocks = {{6000, "short", {}}, {12000, "long", 5000}, {9000, "mid", {}}};
  uint32_t state = 12345;
  auto draw = [&](uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % n;
  };
  for (int i = 0; i < 1000; ++i) {
    PlanPattern pattern;
    const bool alike = i % 3 == 2;
    uint32_t kind = alike ? draw(4) : 100 + static_cast<uint32_t>(i);
    pattern.stock = kind % 3;
    pattern.repeat = 1 + static_cast<int32_t>(draw(4));
    for (uint32_t k = 0; k < 1 + kind % 5; ++k) {
      PlanPiece piece{static_cast<int32_t>(150 + 10 * ((kind * 7 + k * 13) % 40)),
                      k % 4 == 3 ? std::string() : "part" + std::to_string((kind + k) % 6),
                      k % 5 == 4 ? std::optional<uint32_t>(0x336699) : std::nullopt};
      pattern.pieces.push_back(piece);
    }
    plan.patterns.push_back(std::move(pattern));
  }
  // Listed in the order the patterns first cut them, as a CSV plan lists them.
  std::vector<size_t> order;
  for (const PlanPattern& pattern : plan.patterns)
    if (std::find(order.begin(), order.end(), pattern.stock) == order.end())
      order.push_back(pattern.stock);
  std::vector<StockKind> stocks;
  for (const size_t s : order)
    stocks.push_back(plan.stocks[s]);
  for (PlanPattern& pattern : plan.patterns)
    pattern.stock =
        static_cast<size_t>(std::find(order.begin(), order.end(), pattern.stock) - order.begin());
  plan.stocks = stocks;
  plan.ordered = {{"part1", 160, 30}, {"never cut", 500, 2}};
  return plan;
}

// The PDF's text as pdftotext lays it out: what two writings of one plan share, their dates apart.
QByteArray PdfText(const QString& pdf) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(120000)) return {};
  return process.readAllStandardOutput();
}

struct Written {
  QByteArray whole;
  QByteArray streamed;
};

// The output of the plan at `plan` in `mode`, through both paths.
Written WriteBoth(const QString& plan, RodPlan::CommandMode mode, const QString& folder) {
  const QString suffix = mode == RodPlan::CommandMode::Svg ? ".svg" : ".pdf";
  RodPlan::PlanCommand command;
  command.mode = mode;
  command.plan = plan;
  command.output = folder + "/streamed" + suffix;
  const RodPlan::StreamedOutput streamed = RodPlan::WriteStreamedOutput(command);
  EXPECT_TRUE(streamed.written) << plan.toStdString();
  EXPECT_FALSE(streamed.failure) << streamed.failure.value_or(QString()).toStdString();
  const PlanFileRead read = ReadPlanFile(plan);
  EXPECT_TRUE(read.plan) << read.messages.join('\n').toStdString();
  if (!read.plan) return {};
  const QString whole = folder + "/whole" + suffix;
  EXPECT_FALSE(RodPlan::WritePlanOutput(*read.plan, mode, whole, 1, {}));
  if (mode == RodPlan::CommandMode::Pdf) return {PdfText(whole), PdfText(command.output)};
  QFile a(whole), b(command.output);
  EXPECT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  return {a.readAll(), b.readAll()};
}

TEST(StreamedOutput, IsTheWholePlansOutput) {
  QTemporaryDir folder;
  const CutPlan many = ManyPatterns();
  const QString manyJson = folder.filePath("many.json"), manyCsv = folder.filePath("many.csv");
  ASSERT_EQ(WritePlanFile(many, manyJson).toStdString(), "");
  ASSERT_EQ(WritePlanFile(many, manyCsv).toStdString(), "");
  const QString examples = PLAN_EXAMPLES_DIR;
  for (const QString& plan :
       {examples + "/workshop.json", examples + "/workshop.csv", examples + "/inches.csv",
        examples + "/ordered.json", examples + "/short-runs.json", manyJson, manyCsv})
    for (const auto mode : {RodPlan::CommandMode::Svg, RodPlan::CommandMode::Pdf}) {
      const Written written = WriteBoth(plan, mode, folder.path());
      EXPECT_FALSE(written.whole.isEmpty());
      EXPECT_TRUE(written.whole == written.streamed)
          << plan.toStdString() << (mode == RodPlan::CommandMode::Svg ? " svg" : " pdf");
      if (plan == manyJson) {
        EXPECT_TRUE(written.streamed.contains("patterns alike"));
      }
    }
}

TEST(StreamedOutput, LeavesToTheWholeReadWhatItCannotReadAPatternAtATime) {
  QTemporaryDir folder;
  auto file = [&](const char* name, const char* text) {
    QFile out(folder.filePath(name));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    return out.fileName();
  };
  const char* stocksLast = R"({"patterns": [{"stock": "a", "pieces": [{"length": 10}]}],
                               "stocks": [{"label": "a", "length": 100}]})";
  const char* decimalsLast = R"({"stocks": [{"label": "a", "length": 100}],
                                 "patterns": [{"stock": "a", "pieces": [{"length": 10}]}],
                                 "decimals": 1})";
  const char* tooFull = R"({"stocks": [{"label": "a", "length": 100}],
                            "patterns": [{"stock": "a", "pieces": [{"length": 101}]}]})";
  const char* returning = "pattern,stock_length,repeat,length,part\n"
                          "1,100,1,10,a\n2,100,1,10,a\n1,100,1,10,a\n";
  for (const QString& plan :
       {file("stocks-last.json", stocksLast), file("decimals-last.json", decimalsLast),
        file("too-full.json", tooFull), file("returning.csv", returning)}) {
    RodPlan::PlanCommand command;
    command.mode = RodPlan::CommandMode::Svg;
    command.plan = plan;
    command.output = folder.filePath("out.svg");
    EXPECT_FALSE(RodPlan::WriteStreamedOutput(command).written) << plan.toStdString();
    EXPECT_FALSE(QFile::exists(command.output));
  }
}

} // namespace
