// The JSON reader: every field into the model, and every problem as a line
// "plan.json:LINE:COLUMN: message" at the value it concerns.

#include "ReadPlan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RodDisplay::PlanFormat;

namespace {

// Feeds JSON text to the plan reader and compares either the model it returns or the full list of
// messages. The first two tests follow good plans into the model: one gives the fields explicitly,
// the other leaves fields to their defaults. The remaining tests are tables of broken documents,
// each row holding a text and the exact lines expected for it, with positions that count from 1.
// Together the tables fix which problems end the reading, which let it go on, and which checks are
// left out once a value could not be read.
TEST(JsonReader, ReadsEveryField) {
  const RodDisplay::PlanFileRead read = ReadText(R"({
    "title": "Frames \u00e9t\u00e9 \"A\"",
    "unit": "in",
    "decimals": 2,
    "kerf": 0.13,
    "trim": 0.25,
    "keepLength": 12.5,
    "ordered": [{"part": "stile", "length": 35.5, "quantity": 6}, {"length": 11.25, "quantity": 3}],
    "stocks": [{"label": "8 ft", "length": 96, "available": 12},
               {"label": "12 ft", "length": 144}],
    "patterns": [
      {"stock": "12 ft", "repeat": 3,
       "pieces": [{"length": 35.5, "part": "stile", "colour": "#3080c0"}, {"length": 11.25}]},
      {"stock": "8 ft", "pieces": [{"length": 0.07, "part": "shim"}]}
    ]})",
                                                 PlanFormat::Json);
  // The assertion has to come before the dereference: a refused document leaves no plan, and the
  // reader's messages then explain the failure.
  ASSERT_TRUE(read.plan) << read.messages.join("\n").toStdString();
  const RodDisplay::CutPlan& plan = *read.plan;
  EXPECT_EQ(plan.title, "Frames \xC3\xA9t\xC3\xA9 \"A\"");
  EXPECT_EQ(plan.unit, "in");
  EXPECT_EQ(plan.decimals, 2);
  // Lengths are held as whole steps of the smallest declared decimal. With 2 decimals a step is
  // 0.01, so kerf 0.13 becomes 13, trim 0.25 becomes 25 and keepLength 12.5 is filled up to 1250.
  EXPECT_EQ(plan.kerf, 13);
  EXPECT_EQ(plan.trim, 25);
  EXPECT_EQ(plan.keepLength, 1250);
  ASSERT_EQ(plan.ordered.size(), 2u);
  EXPECT_EQ(plan.ordered[0].part, "stile");
  EXPECT_EQ(plan.ordered[0].length, 3550);
  EXPECT_EQ(plan.ordered[0].quantity, 6);
  // A part name left out reads as an empty string, unlike a left-out count or colour, which leaves
  // its optional without a value.
  EXPECT_EQ(plan.ordered[1].part, "");
  EXPECT_EQ(plan.ordered[1].quantity, 3);
  ASSERT_EQ(plan.stocks.size(), 2u);
  EXPECT_EQ(plan.stocks[0].label, "8 ft");
  EXPECT_EQ(plan.stocks[0].length, 9600);
  EXPECT_EQ(plan.stocks[0].available, 12);
  EXPECT_EQ(plan.stocks[1].length, 14400);
  // No "available" must stay distinct from a count of 0, so the field holds no value here.
  EXPECT_FALSE(plan.stocks[1].available);
  ASSERT_EQ(plan.patterns.size(), 2u);
  // A pattern stores the index of its stock and not the label: "12 ft" is the second entry of
  // "stocks", hence 1, and "8 ft" below gives 0.
  EXPECT_EQ(plan.patterns[0].stock, 1u);
  EXPECT_EQ(plan.patterns[0].repeat, 3);
  ASSERT_EQ(plan.patterns[0].pieces.size(), 2u);
  EXPECT_EQ(plan.patterns[0].pieces[0].length, 3550);
  EXPECT_EQ(plan.patterns[0].pieces[0].part, "stile");
  // The lower-case digits of "#3080c0" are accepted and packed as 0xRRGGBB.
  EXPECT_EQ(plan.patterns[0].pieces[0].rgb, 0x3080C0u);
  EXPECT_EQ(plan.patterns[0].pieces[1].length, 1125);
  EXPECT_EQ(plan.patterns[0].pieces[1].part, "");
  EXPECT_FALSE(plan.patterns[0].pieces[1].rgb);
  EXPECT_EQ(plan.patterns[1].stock, 0u);
  EXPECT_EQ(plan.patterns[1].repeat, 1);
  // The zero after the point counts as a place: 0.07 at 2 decimals is 7 steps, not 70.
  EXPECT_EQ(plan.patterns[1].pieces[0].length, 7);
}

// What a plan leaves out takes its default: millimetres, whole steps, no kerf or trim, and the
// only stock kind for a pattern that names none.
TEST(JsonReader, LeftOutFieldsTakeTheirDefaults) {
  // With no "decimals" a step is one whole unit, so 6000 and 5 arrive unscaled.
  const RodDisplay::PlanFileRead read = ReadText(
      R"({"stocks": [{"label": "bar", "length": 6000}], "patterns": [{"pieces": [{"length": 5}]}]})",
      PlanFormat::Json);
  ASSERT_TRUE(read.plan) << read.messages.join("\n").toStdString();
  EXPECT_EQ(read.plan->title, "");
  EXPECT_EQ(read.plan->unit, "mm");
  EXPECT_EQ(read.plan->decimals, 0);
  EXPECT_EQ(read.plan->kerf, 0);
  EXPECT_EQ(read.plan->trim, 0);
  // The keep length has no default number. It stays empty, where kerf and trim become 0.
  EXPECT_FALSE(read.plan->keepLength);
  EXPECT_TRUE(read.plan->ordered.empty());
  // Index 0 is filled in because there is a single stock kind to choose. With several kinds the
  // same omission is an error, which the table of problems below covers.
  EXPECT_EQ(read.plan->patterns[0].stock, 0u);
  EXPECT_EQ(read.plan->patterns[0].pieces[0].length, 5);
}

// One row of a table: the name shown when the row fails, the document, and the complete expected
// output in order. The text is a std::string so that rows can be built by adding to a shared
// beginning.
struct Case {
  const char* name;
  std::string text;
  std::vector<std::string> messages;
};

// A valid plan of two stock kinds to break one field at a time, on lines of their own.
const std::string Head =
    "{\n  \"decimals\": 1,\n  \"stocks\": [{\"label\": \"A\", \"length\": 600},\n"
    "             {\"label\": \"B\", \"length\": 300}],\n";

// Syntax errors end the reading, but problems found before them are kept. The checks that need a
// whole document are then skipped: the row with the missing comma has no "stocks" either, and that
// is not reported. Problems of type, range or naming do not end the reading, so one row can expect
// many lines. A wrong value is reported at the value, an unknown or repeated field at its name,
// and a missing field at the start of the object that lacks it.
TEST(JsonReader, NamesEveryProblemAtItsLineAndColumn) {
  const Case cases[] = {
      {"JSON syntax: a missing comma",
       "{\n  \"unit\": \"mm\"\n  \"kerf\": 3\n}",
       {"plan.json:3:3: expected \",\" or \"}\" after the field"}},
      {"JSON syntax: a bad value, after the problems before it",
       "{\"stocks\": [1, 2,, 3]}",
       {"plan.json:1:13: a stock is an object, not a number",
        "plan.json:1:16: a stock is an object, not a number", "plan.json:1:18: expected a value"}},
      {"JSON syntax: the document ends early, at its end",
       "{\"stocks\": [",
       {"plan.json:1:13: the document ends inside an array"}},
      {"JSON syntax: an empty file", "", {"plan.json:1:1: the document is empty"}},
      {"not an object", "[1, 2]", {"plan.json:1:1: a plan is a JSON object, not an array"}},
      {"nothing required",
       "{}",
       {"plan.json:1:1: the plan has no \"stocks\"",
        "plan.json:1:1: the plan has no \"patterns\""}},
      {"an unknown field, a misspelt one and a duplicate",
       Head +
           "  \"colour\": \"red\",\n  \"patterns\": [{\"stock\": \"A\", \"pieces\": [{\"lenght\": "
           "5, \"length\": 5, \"length\": 6}]}],\n  \"decimals\": 2\n}",
       {"plan.json:5:3: unknown field \"colour\" in the plan",
        "plan.json:6:43: unknown field \"lenght\" in a piece",
        "plan.json:6:69: \"length\" is given twice in a piece",
        "plan.json:7:3: \"decimals\" is given twice in the plan"}},
      {"wrong types",
       Head +
           "  \"title\": 5,\n  \"kerf\": \"3\",\n  \"patterns\": [{\"stock\": 1, \"repeat\": [2], "
           "\"pieces\": {}}, 7]\n}",
       {"plan.json:5:12: \"title\" is a string, not a number",
        "plan.json:6:11: \"kerf\" is a number, not a string",
        "plan.json:7:26: \"stock\" is a string, not a number",
        "plan.json:7:39: \"repeat\" is a number, not an array",
        "plan.json:7:54: \"pieces\" is an array, not an object",
        "plan.json:7:59: a pattern is an object, not a number"}},
      {"too many decimals, beyond the range, an exponent, a fraction of a count",
       Head + "  \"kerf\": 0.25,\n  \"patterns\": [{\"stock\": \"A\", \"repeat\": 1.5, \"pieces\": "
              "[{\"length\": 214748364.8}, {\"length\": 1e2}]}]\n}",
       {"plan.json:5:11: kerf 0.25 has 2 decimals; the plan declares 1",
        "plan.json:6:41: repeat 1.5 is not a whole number",
        "plan.json:6:68: length 214748364.8 mm is beyond the integer range (at most "
        "214748364.7 mm)",
        "plan.json:6:93: length \"1e2\" has an exponent; write the length as plain digits"}},
      {"decimals out of range stop the lengths being read",
       "{\"decimals\": 4, \"stocks\": [{\"label\": \"A\", \"length\": 1.23456}], \"patterns\": []}",
       {"plan.json:1:14: decimals 4 is not 0 to 3"}},
      {"stock kinds: a second label, one missing, a label unknown, none named among three",
       "{\"stocks\": [{\"label\": \"A\", \"length\": 6}, {\"label\": \"A\", \"length\": 7}, "
       "{\"length\": 8}],\n \"patterns\": [{\"stock\": \"Z\", \"pieces\": []}, {\"pieces\": "
       "[{}]}]}",
       {"plan.json:1:42: Stock 2 (A): stock 1 has this label too; each stock kind needs its own",
        "plan.json:1:71: a stock has no \"label\"", "plan.json:2:15: Pattern 1: no pieces",
        "plan.json:2:25: no stock is labelled \"Z\"",
        "plan.json:2:45: a pattern names its \"stock\" when the plan has 3 stock kinds",
        "plan.json:2:57: a piece has no \"length\""}},
      {"a colour that is not #RRGGBB, in a line after a multi-byte title",
       "{\"title\": \"Gr\xC3\xBC\xC3\x9F\xC3\xA9\", \"stocks\": [{\"label\": \"A\", \"length\": "
       "6}], "
       "\"patterns\": [{\"pieces\": [{\"length\": 1, \"colour\": \"red\"}]}]}",
       {"plan.json:1:110: colour \"red\" is not #RRGGBB"}},
      {"the model's own problems, at the value each concerns",
       Head +
           "  \"kerf\": -1,\n  \"patterns\": [\n    {\"stock\": \"A\", \"repeat\": 0, \"pieces\": "
           "[{\"length\": 300}, {\"length\": 0}]},\n    {\"stock\": \"B\", \"pieces\": "
           "[{\"length\": 200}, {\"length\": 150}]}\n  ]\n}",
       {"plan.json:5:11: The kerf is -1 mm; it must not be negative",
        "plan.json:7:30: Pattern 1: the repeat is 0; it must be at least 1",
        "plan.json:7:72: Pattern 1, piece 2: the length is 0 mm; it must be above 0",
        "plan.json:8:5: Pattern 2: the pieces and cuts need at least 350 mm, the stock is 300 mm"}},
      {"a pattern that does not fit, at the pattern",
       Head +
           "  \"kerf\": 1,\n  \"patterns\": [{\"stock\": \"A\", \"pieces\": [{\"length\": 600}]},\n"
           "    {\"stock\": \"B\", \"pieces\": [{\"length\": 200}, {\"length\": 100}]}]}",
       {"plan.json:7:5: Pattern 2: the pieces and cuts need 301 mm, the stock is 300 mm"}},
  };
  for (const Case& c : cases) {
    // The rows share the one comparison below, so without this trace a failure would not tell
    // which document caused it.
    SCOPED_TRACE(c.name);
    // Whole lists are compared, so an extra, missing or misplaced message fails as well as a wrong
    // one. EXPECT lets the later rows run after a failure.
    EXPECT_EQ(MessagesOf(c.text, PlanFormat::Json), c.messages);
  }
}

// The scan checks the whole JSON grammar itself and stops at the first byte that breaks it.
TEST(JsonReader, RefusesBrokenJsonAtTheByte) {
  // A valid plan cut off just before the value of "part". That value starts at column 90 with its
  // opening quote, so the first character inside the string is at 91; a change to this text moves
  // the columns of the rows that use it.
  const std::string plan = "{\"stocks\": [{\"label\": \"A\", \"length\": 9}], \"patterns\": "
                           "[{\"pieces\": [{\"length\": 1, \"part\": ";
  // Errors inside a string point at the offending character: in "a\qb" the a is at 91 and the
  // backslash at 92. A malformed number is reported at its first character instead, so 3. gives
  // column 10, where the 3 stands. The byte rows cover sequences that look like UTF-8 but are not
  // allowed: C0 AF is a slash in two bytes, and ED A0 80 encodes a surrogate.
  const Case cases[] = {
      {"an escape JSON lacks",
       plan + "\"a\\qb\"}]}]}",
       {"plan.json:1:92: an unknown escape; JSON has \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u"}},
      {"a \\u of three hex digits",
       plan + "\"\\u12G4\"}]}]}",
       {"plan.json:1:91: \\u takes four hex digits"}},
      {"a high surrogate alone",
       plan + "\"\\uD83D x\"}]}]}",
       {"plan.json:1:91: a high surrogate escape without a low one after it"}},
      {"a low surrogate alone",
       plan + "\"\\uDE00\"}]}]}",
       {"plan.json:1:91: a low surrogate escape without a high one before it"}},
      {"a stray continuation byte after a character of two bytes",
       plan + "\"ok \xC3\xA9 \x80\"}]}]}",
       {"plan.json:1:96: bytes that are not UTF-8"}},
      {"an overlong slash",
       plan + "\"\xC0\xAF\"}]}]}",
       {"plan.json:1:91: bytes that are not UTF-8"}},
      {"an encoded surrogate",
       plan + "\"\xED\xA0\x80\"}]}]}",
       {"plan.json:1:91: bytes that are not UTF-8"}},
      {"a raw line break in a string",
       plan + "\"a\nb\"}]}]}",
       {"plan.json:1:92: a control character in a string; write it as an escape such as \\n"}},
      {"a number with a leading zero", "{\"kerf\": 03}", {"plan.json:1:10: invalid number"}},
      {"a number without digits after its point",
       "{\"kerf\": 3.}",
       {"plan.json:1:10: invalid number"}},
      {"a bare minus", "{\"kerf\": -}", {"plan.json:1:10: invalid number"}},
      {"a word that is no literal", "{\"kerf\": nul}", {"plan.json:1:10: expected a value"}},
      {"a comma before a closing brace",
       "{\"kerf\": 3,}",
       {"plan.json:1:12: expected a field name in double quotes"}},
      {"a key without its colon",
       "{\"kerf\" 3}",
       {"plan.json:1:9: expected \":\" after the field name"}},
      {"a second document",
       "{\"stocks\": [], \"patterns\": []} {}",
       {"plan.json:1:32: text after the end of the document"}},
      {"a string never closed",
       "{\"title\": \"abc",
       {"plan.json:1:15: the document ends inside a string"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessagesOf(c.text, PlanFormat::Json), c.messages);
  }
  // Escapes, surrogate pairs and UTF-8 that are right read as their text.
  const RodDisplay::PlanFileRead read = ReadText(
      plan + "\"\\ud83d\\ude00 \\u00e9\\/\\b\xE2\x82\xAC\xF0\x9F\x98\x80\"}]}]}", PlanFormat::Json);
  // The good escapes complete the same prefix, which shows that the prefix itself is valid and
  // that the rows above fail for their endings alone.
  ASSERT_TRUE(read.plan) << read.messages.join("\n").toStdString();
  EXPECT_EQ(read.plan->patterns[0].pieces[0].part,
            "\xF0\x9F\x98\x80 \xC3\xA9/\b\xE2\x82\xAC\xF0\x9F\x98\x80");
}

// Reading problems and the plan's own checks come together, each once, in the order of the
// file; a check that needs a value that did not read is left out for that value alone.
TEST(JsonReader, ReportsEveryProblemAtOnce) {
  // An unread value counts as nothing, and totals that include one say "at least". In the third
  // row the first pattern's repeat did not read, and the patterns on stock A after it add 1 and 2,
  // giving at least 3 rods against 1 available. The pattern on the unknown stock "B" is not
  // measured, so its length of 500 brings no message. A pattern can still be refused with a length
  // unread: 150 is already more than the stock of 100.
  const Case cases[] = {
      {"a repeat of 0 beside a length of too many decimals",
       "{\"decimals\": 1, \"stocks\": [{\"label\": \"A\", \"length\": 600}],\n"
       "\"patterns\": [{\"repeat\": 0, \"pieces\": [{\"length\": 5.25}, {\"length\": 0}]}]}",
       {"plan.json:2:25: Pattern 1: the repeat is 0; it must be at least 1",
        "plan.json:2:50: length 5.25 has 2 decimals; the plan declares 1",
        "plan.json:2:68: Pattern 1, piece 2: the length is 0 mm; it must be above 0"}},
      {"a pattern too full whatever its unread length, and rods past those available",
       "{\"stocks\": [{\"label\": \"A\", \"length\": 100, \"available\": 1}],\n"
       "\"patterns\": [{\"repeat\": 2, \"pieces\": [{\"length\": 150}, {\"length\": \"x\"}]}]}",
       {"plan.json:1:56: Stock 1 (A): 2 rods used, 1 available",
        "plan.json:2:14: Pattern 1: the pieces and cuts need at least 150 mm, the stock is 100 mm",
        "plan.json:2:67: \"length\" is a number, not a string"}},
      {"an unread repeat leaves the rods counted at least, an unknown stock its pattern unmeasured",
       "{\"stocks\": [{\"label\": \"A\", \"length\": 100, \"available\": 1}],\n"
       "\"patterns\": [{\"repeat\": 1.5, \"pieces\": [{\"length\": 50}]},\n"
       "{\"stock\": \"B\", \"pieces\": [{\"length\": 500}]}, {\"pieces\": [{\"length\": 50}]},\n"
       "{\"repeat\": 2, \"pieces\": [{\"length\": 50}]}]}",
       {"plan.json:1:56: Stock 1 (A): at least 3 rods used, 1 available",
        "plan.json:2:25: repeat 1.5 is not a whole number",
        "plan.json:3:11: no stock is labelled \"B\""}},
      {"no stock kinds and no patterns, each at its list; a label given twice, once",
       "{\"stocks\": [],\n \"patterns\": []}",
       {"plan.json:1:12: The plan has no stock kinds", "plan.json:2:14: The plan has no patterns"}},
      {"lists left out are reported once",
       "{\"title\": \"x\"}",
       {"plan.json:1:1: the plan has no \"stocks\"",
        "plan.json:1:1: the plan has no \"patterns\""}},
      {"ordered lines and the keep length checked",
       "{\"keepLength\": -5, \"stocks\": [{\"label\": \"A\", \"length\": 100}],\n"
       "\"patterns\": [{\"pieces\": [{\"length\": 50}]}],\n"
       "\"ordered\": [{\"part\": \"leg\", \"length\": 0, \"quantity\": 0}, {\"length\": 5}, 3]}",
       {"plan.json:1:16: The keep length is -5 mm; it must not be negative",
        "plan.json:3:39: Ordered line 1 (leg): the length is 0 mm; it must be above 0",
        "plan.json:3:54: Ordered line 1 (leg): the quantity is 0; it must be at least 1",
        "plan.json:3:58: an ordered line has no \"quantity\"",
        "plan.json:3:73: an ordered line is an object, not a number"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order of the list matters here, since reading problems and plan checks must come out
    // merged by position and not as two groups.
    EXPECT_EQ(MessagesOf(c.text, PlanFormat::Json), c.messages);
  }
}

} // namespace
