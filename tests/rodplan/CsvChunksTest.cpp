// A CSV plan read in chunks on every core: wherever the cuts fall, the plan, the places of its
// values and every problem are those of the text read whole.

#include <RodDisplay/planfile/CsvChunks.h>
#include <RodDisplay/planfile/CsvPlanReader.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace RodDisplay;

namespace {

// Everything a reading gives, as text, so that two readings compare as a whole and a difference
// shows where it lies.
std::string Described(const PlanRead& read) {
  std::ostringstream out;
  const CutPlan& plan = read.plan;
  out << plan.title << '|' << plan.unit << '|' << plan.decimals << '|' << plan.kerf << '|'
      << plan.trim << '|' << plan.keepLength.value_or(-99) << '\n';
  for (const StockKind& stock : plan.stocks)
    out << "stock " << stock.label << ' ' << stock.length << ' ' << stock.available.value_or(-99)
        << '\n';
  for (const PlanPattern& pattern : plan.patterns) {
    out << "pattern " << pattern.stock << ' ' << pattern.repeat << ':';
    for (const PlanPiece& piece : pattern.pieces)
      out << ' ' << piece.length << '/' << piece.part << '/' << piece.rgb.value_or(0xFFFFFFFF);
    out << '\n';
  }
  for (const OrderedPart& part : plan.ordered)
    out << "ordered " << part.part << ' ' << part.length << ' ' << part.quantity << '\n';
  const PlanPlaces& places = read.places;
  out << "places " << places.decimals << ' ' << places.kerf << ' ' << places.trim << ' '
      << places.keepLength << ' ' << places.stockList << ' ' << places.patternList << '\n';
  for (const std::vector<Place>* list :
       {&places.stock, &places.stockLength, &places.stockAvailable, &places.pattern,
        &places.patternStock, &places.patternRepeat, &places.firstPiece, &places.pieceLength,
        &places.ordered, &places.orderedLength, &places.orderedQuantity}) {
    for (Place place : *list)
      out << place << ' ';
    out << '\n';
  }
  for (const TextProblem& problem : read.problems)
    out << "problem " << problem.offset << ' ' << problem.message << '\n';
  if (read.checkable)
    for (const TextProblem& problem : PlaceProblems(plan.validate(), read.places, read.unread))
      out << "model " << problem.offset << ' ' << problem.message << '\n';
  return out.str();
}

const std::string Header = "pattern,stock_label,stock_length,stock_available,repeat,length,part\n";

// Texts whose rows a cut may part in every way: patterns of one and of several rows, stock kinds
// first cut in one chunk and cut again in later ones, and each way a later chunk's reading could
// differ from the whole's.
const struct {
  const char* name;
  std::string text;
} Cases[] = {
    {"sound rows, quoted cells with line breaks and commas, CR LF, blank lines, a byte order mark",
     "\xEF\xBB\xBFpattern,stock_label,stock_length,repeat,length,part,kerf,colour\r\n"
     "1,bar,6000,2,1200,\"leg,\nleft\",3,#102030\r\n1,bar,6000,2,950,\"the \"\"rail\"\"\",,\r\n"
     "\r\n2,long,12000,1,780,shelf,,\r\n3,bar,6000,4,100,x,,\r\n3,bar,6000,4,200,y,,\r\n"
     "4,long,12000,1,5000,\"z\",,\r\n"},
    {"stock kinds without labels, named by their lengths",
     "pattern,stock_length,repeat,length,part\n1,6000,1,100,a\n2,3000,1,200,b\n2,3000,1,300,c\n"
     "3,6000,2,400,d\n4,3000,1,500,e\n"},
    {"what was ordered among the patterns, and a pattern going on past an ordered row",
     "pattern,stock_length,repeat,length,part,quantity\n1,6000,1,100,a,\n,,,100,a,3\n"
     "1,6000,1,200,b,\n2,6000,1,300,c,\n,,,300,c,1\n3,6000,1,400,d,\n"},
    // Each contradiction alone in its text, so that some cut leaves the chunk that holds it
    // sound on its own.
    {"a stock kind's length contradicted by a later row",
     Header + "1,bar,6000,,1,100,a\n2,bar,5000,,1,200,b\n"},
    {"a stock kind's count available first given by a later row",
     Header + "1,bar,6000,,1,100,a\n2,bar,6000,4,1,200,b\n"},
    {"a stock kind's count available contradicted by a later row",
     Header + "1,bar,6000,4,1,100,a\n2,bar,6000,,1,150,b\n3,bar,6000,5,1,200,c\n"},
    {"a pattern whose rows come apart, and rows that disagree with their pattern's first",
     Header + "1,bar,6000,,2,100,a\n1,bar,6000,,2,200,b\n2,bar,6000,,1,300,c\n"
              "1,bar,6000,,2,400,d\n3,bar,6000,,1,500,e\n3,bar,6000,,3,600,f\n"},
    {"problems of the cells, of the rows and of the plan's own values",
     "pattern,stock_length,repeat,length,part,kerf\n1,6000,1,100,a,3\n2,6000,x,200,b,\n"
     "3,6000,1,300,c,4\n4,6000,1\n,,,,,\n5,6000,1,,e,\n6,6000,0,7000,f,\n"},
    {"a quote inside an unquoted cell in the middle of the text",
     Header + "1,bar,6000,,1,100,a\n2,bar,6000,,1,2\"00,b\n3,bar,6000,,1,300,c\n"},
    {"a quoted cell never closed",
     Header + "1,bar,6000,,1,100,a\n2,bar,6000,,1,200,\"b\n3,bar,6000,,1,300,c\n"},
    {"bytes that are not UTF-8 late in the text",
     Header + "1,bar,6000,,1,100,a\n2,bar,6000,,1,200,b\n3,bar,6000,,1,300,\xC3\n"},
    {"no row of pieces after the header", Header + "\n,,,,,,\n"},
};

TEST(CsvChunks, EveryCutReadsAsTheWholeText) {
  for (const auto& c : Cases) {
    SCOPED_TRACE(c.name);
    const std::string whole = Described(ReadCsvPlan(c.text, c.text.size() + 1));
    for (size_t chunkBytes = 1; chunkBytes <= c.text.size(); ++chunkBytes) {
      SCOPED_TRACE(chunkBytes);
      ASSERT_EQ(Described(ReadCsvPlan(c.text, chunkBytes)), whole);
    }
  }
}

// The cuts are line starts outside quoted cells, whatever the quotes before them.
TEST(CsvChunks, CutsFallOnLineStartsOutsideQuotes) {
  const std::string text = "a,\"b\nc\"\nd,e\n\"f\"\"\ng\",h\nij\n";
  EXPECT_EQ(CsvCuts(text, 1), (std::vector<size_t>{8, 12, 22}));
  EXPECT_EQ(CsvCuts(text, 9), (std::vector<size_t>{12, 22}));
  EXPECT_EQ(CsvCuts(text, 12), (std::vector<size_t>{12}));
  EXPECT_EQ(CsvCuts(text, 23), (std::vector<size_t>{}));
}

// A text of a hundred thousand patterns, read in chunks as any file of its size is, and its
// keys checked on every core: a pattern that comes back near the end is found, at its row.
TEST(CsvChunks, APatternThatComesBackIsFoundAmongManyPatterns) {
  std::string text = "pattern,stock_length,repeat,length,part\n";
  for (int pattern = 1; pattern <= 100'000; ++pattern)
    text += std::to_string(pattern) + ",6000,1,100,a\n";
  const size_t returning = text.size();
  text += "17,6000,1,100,a\n";
  const PlanRead read = ReadCsvPlan(text);
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].offset, returning);
  EXPECT_EQ(read.problems[0].message,
            "pattern \"17\" goes on after another began; keep a pattern's rows together");
  EXPECT_EQ(read.plan.patterns.size(), 100'001u);
}

} // namespace
