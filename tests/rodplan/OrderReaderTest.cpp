// The order readers: every field into the order, the examples, and every problem as a line
// "order.json:LINE:COLUMN: message" (or order.csv) at the value it concerns.

#include <RodDisplay/planfile/OrderFile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using RodDisplay::PlanFormat;

namespace {

// Runs the order readers over example files and over short texts, in JSON and in CSV. Good input
// is checked through the order it produces, and the two formats are held against each other. Bad
// input is checked through its complete list of messages, which two small helpers turn into plain
// strings. Separate tests cover how an order is told from a plan before it is read, and how names
// and data appear inside messages.
const QString Examples = QStringLiteral(ORDER_EXAMPLES_DIR);

// Reads from memory; the name passed in opens no file and serves as the beginning of each message.
// It follows the format, so the expected lines in the tables start with "order.json" or
// "order.csv".
RodDisplay::OrderFileRead Read(const std::string& text, PlanFormat format) {
  return RodDisplay::ReadOrderText(format == PlanFormat::Json ? "order.json" : "order.csv", text,
                                   format);
}

// Converts to std::string so that a result compares directly with the tables' vectors and prints
// readably on a failure. The order of the messages is kept, because the tables depend on it.
std::vector<std::string> MessagesOf(const std::string& text, PlanFormat format) {
  std::vector<std::string> lines;
  for (const QString& line : Read(text, format).messages)
    lines.push_back(line.toStdString());
  return lines;
}

// Shared by both formats of one example. An ASSERT inside leaves only this function, not the test
// that called it, and needs the void return type. At 1 decimal the numbers are tenths: 32000 is
// 3200.0, 21505 is 2150.5 and the kerf of 25 is 2.5.
void ExpectTwoStocks(const RodDisplay::CutOrder& order) {
  EXPECT_EQ(order.title, "Railings from the yard's stock");
  EXPECT_EQ(order.decimals, 1);
  EXPECT_EQ(order.kerf, 25);
  EXPECT_EQ(order.trim, 100);
  // The sizes are asserted before indexing, as reading past the end of the vector would be
  // undefined.
  ASSERT_EQ(order.stocks.size(), 2u);
  EXPECT_EQ(order.stocks[0].label, "offcut 3.2 m");
  EXPECT_EQ(order.stocks[0].length, 32000);
  EXPECT_EQ(order.stocks[0].available, 6);
  EXPECT_EQ(order.stocks[0].cost, 4);
  // The second stock gives no count, which has to stay an empty optional and not become 0.
  EXPECT_FALSE(order.stocks[1].available);
  EXPECT_EQ(order.stocks[1].cost, 13);
  ASSERT_EQ(order.parts.size(), 3u);
  EXPECT_EQ(order.parts[0].name, "top rail");
  EXPECT_EQ(order.parts[0].length, 21505);
  EXPECT_EQ(order.parts[0].quantity, 8);
  EXPECT_FALSE(order.parts[0].rgb);
}

TEST(OrderReader, ReadsTheExamplesAlikeInBothFormats) {
  for (const char* name : {"/two-stocks.json", "/two-stocks.csv"}) {
    SCOPED_TRACE(name);
    // The format is not passed here, so this also covers the choice of reader for a file.
    const RodDisplay::OrderFileRead read = RodDisplay::ReadOrderFile(Examples + name);
    ASSERT_TRUE(read.order) << read.messages.join("\n").toStdString();
    ExpectTwoStocks(*read.order);
    // The check that tells orders from plans has to agree with the reader on the same file.
    EXPECT_TRUE(RodDisplay::IsOrderFile(Examples + name));
  }
  const RodDisplay::OrderFileRead json = RodDisplay::ReadOrderFile(Examples + "/workshop.json");
  const RodDisplay::OrderFileRead csv = RodDisplay::ReadOrderFile(Examples + "/workshop.csv");
  // Both orders are dereferenced from here on, so both must exist.
  ASSERT_TRUE(json.order && csv.order);
  ASSERT_EQ(json.order->parts.size(), 5u);
  // The colour is checked once against a literal. The loop below then carries that proof to the
  // CSV order by comparing the two.
  EXPECT_EQ(json.order->parts[0].rgb, 0xC0392Bu);
  // A cost left out has no value; the reader puts no number in its place.
  EXPECT_EQ(json.order->stocks[0].cost, std::nullopt);
  for (size_t p = 0; p < 5; ++p) {
    EXPECT_EQ(csv.order->parts[p].name, json.order->parts[p].name);
    EXPECT_EQ(csv.order->parts[p].length, json.order->parts[p].length);
    EXPECT_EQ(csv.order->parts[p].quantity, json.order->parts[p].quantity);
    EXPECT_EQ(csv.order->parts[p].rgb, json.order->parts[p].rgb);
  }
  EXPECT_EQ(csv.order->title, json.order->title);
  EXPECT_EQ(csv.order->kerf, 3);
  EXPECT_EQ(csv.order->trim, 5);
}

// An order is told from a plan by its "parts" and its "item" column; plans are not orders. The
// scan stops at the first "parts": a document that breaks after it is an order, whose reader
// then says where it breaks, one that breaks before it or holds "parts" only deeper is not. It
// stops at a plan's "patterns" too, whatever follows (a plan's list is not scanned through).
TEST(OrderReader, TellsOrdersFromPlans) {
  EXPECT_TRUE(RodDisplay::IsOrderText(R"({"stocks": [], "parts": []})", PlanFormat::Json));
  // The escaped key decodes to "parts", so names are compared after decoding and not as raw bytes.
  // The text ends straight after the colon and still counts as an order.
  EXPECT_TRUE(RodDisplay::IsOrderText(R"({"stocks": [{}], "p\u0061rts": )", PlanFormat::Json));
  EXPECT_FALSE(RodDisplay::IsOrderText(R"({"stocks": [], "patterns": []})", PlanFormat::Json));
  // "patterns" settles the answer before the broken list after it is reached, and the later
  // "parts" changes nothing.
  EXPECT_FALSE(RodDisplay::IsOrderText(R"({"patterns": [}, "parts": []})", PlanFormat::Json));
  // Here the break comes before any deciding name, so the answer is no although "parts" follows.
  EXPECT_FALSE(RodDisplay::IsOrderText(R"({"stocks": ], "parts": []})", PlanFormat::Json));
  EXPECT_FALSE(RodDisplay::IsOrderText(R"({"stocks": [{"parts": []}]})", PlanFormat::Json));
  // The header is matched after dropping a byte order mark, the spaces around a cell and its
  // quotes.
  EXPECT_TRUE(RodDisplay::IsOrderText("\xEF\xBB\xBFname, \"item\" ,length\n", PlanFormat::Csv));
  // The word "item" stands in a data row here, as a part's name; only the header row decides.
  EXPECT_FALSE(RodDisplay::IsOrderText("pattern,stock_length,repeat,length,part\n"
                                       "1,6000,1,10,item\n",
                                       PlanFormat::Csv));
  // These plans have the same file names as two of the order examples, so the contents must
  // decide.
  for (const char* plan : {"/workshop.json", "/workshop.csv"})
    EXPECT_FALSE(RodDisplay::IsOrderFile(QStringLiteral(PLAN_EXAMPLES_DIR) + plan)) << plan;
}

// The unnamed namespace keeps this type local to its source file, so the other tests can have a
// Case of their own.
struct Case {
  const char* name;
  std::string text;
  std::vector<std::string> messages;
};

// A valid order to break one field at a time, on lines of its own.
const std::string JsonHead = "{\n  \"decimals\": 1,\n  \"stocks\": [{\"label\": \"A\", \"length\": "
                             "600, \"available\": 2}],\n";

// A syntax error ends the reading and keeps what came before it, without the checks on the whole
// order: the first row has no "stocks", and nothing is said of it. Missing fields and label
// problems are reported at the start of their object, so a stock lacking both label and length
// gives two lines at one place.
TEST(OrderReader, NamesEveryJsonProblemAtItsLineAndColumn) {
  const Case cases[] = {
      {"JSON syntax at its place, after the problems before it",
       "{\n  \"lenght\": 1,\n  \"parts\": [],\n}",
       {"order.json:2:3: unknown field \"lenght\" in the order",
        "order.json:4:1: expected a field name in double quotes"}},
      {"text after the order",
       "{\"stocks\": [], \"parts\": []} []",
       {"order.json:1:29: text after the end of the document"}},
      {"not an object", "[]", {"order.json:1:1: an order is a JSON object, not an array"}},
      {"nothing required",
       "{\"stocks\": [{}], \"parts\": [{}, 3]}",
       {"order.json:1:13: a stock has no \"label\"", "order.json:1:13: a stock has no \"length\"",
        "order.json:1:28: a part has no \"length\"", "order.json:1:28: a part has no \"quantity\"",
        "order.json:1:32: a part is an object, not a number"}},
      {"unknown, twice, wrong types",
       JsonHead + "  \"parts\": [{\"lenght\": 5, \"length\": 5, \"quantity\": \"2\", \"length\": "
                  "6, \"colour\": \"red\"}],\n  \"kerf\": [0]\n}",
       {"order.json:4:14: unknown field \"lenght\" in a part",
        "order.json:4:52: \"quantity\" is a number, not a string",
        "order.json:4:57: \"length\" is given twice in a part",
        "order.json:4:80: colour \"red\" is not #RRGGBB",
        "order.json:5:11: \"kerf\" is a number, not an array"}},
      {"numbers: decimals, range, exponent, a fraction of a count",
       JsonHead + "  \"trim\": 0.25,\n  \"parts\": [{\"length\": 1e2, \"quantity\": 1.5}, "
                  "{\"length\": 214748364.8, \"quantity\": 1}]\n}",
       {"order.json:4:11: trim 0.25 has 2 decimals; the plan declares 1",
        "order.json:5:24: length \"1e2\" has an exponent; write the length as plain digits",
        "order.json:5:41: quantity 1.5 is not a whole number",
        "order.json:5:58: length 214748364.8 mm is beyond the integer range (at most "
        "214748364.7 mm)"}},
      {"labels: empty and twice",
       "{\"stocks\": [{\"label\": \"\", \"length\": 9}, {\"label\": \"B\", \"length\": 9}, "
       "{\"label\": \"B\", \"length\": 9}], \"parts\": [{\"length\": 1, \"quantity\": 1}]}",
       {"order.json:1:13: a stock's label is empty; a plan names its stock kinds",
        "order.json:1:70: a second stock is labelled \"B\""}},
      {"the order's own checks, each at its value",
       JsonHead + "  \"kerf\": -1,\n  \"parts\": [{\"name\": \"Sill\", \"length\": 700, "
                  "\"quantity\": 0}]\n}",
       {"order.json:4:11: The kerf is -1 mm; it must not be negative",
        "order.json:5:57: Part 1 (Sill): the quantity is 0; it must be at least 1"}},
      {"a part longer than every stock",
       JsonHead + "  \"parts\": [{\"name\": \"Sill\", \"length\": 700, \"quantity\": 1}]\n}",
       {"order.json:4:40: Part 1 (Sill): 700 mm fits on no stock, the longest stock is 600 mm"}},
      {"more than the stock available holds",
       JsonHead + "  \"parts\": [{\"length\": 400, \"quantity\": 4}]\n}",
       {"order.json:3:13: The order needs 1600 mm of rod, a kerf with each piece; the stock "
        "available holds 1200 mm after the trims, a kerf with each rod"}},
      {"a plan file's limits: pieces in all",
       "{\"stocks\": [{\"label\": \"A\", \"length\": 9}],\n \"parts\": [{\"length\": 1, "
       "\"quantity\": 600001}, {\"length\": 1, \"quantity\": 400000}]}",
       {"order.json:2:11: the order has 1000001 pieces; an order holds at most 1000000"}},
      {"nested too deep",
       "{\"title\": " + std::string(300, '[') + std::string(300, ']') + "}",
       {"order.json:1:11: \"title\" is a string, not an array",
        "order.json:1:266: the document nests deeper than 256 levels"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessagesOf(c.text, PlanFormat::Json), c.messages);
  }
}

const std::string CsvHeader = "item,name,length,quantity,available,cost,colour,decimals,kerf\n";

TEST(OrderReader, NamesEveryCsvProblemAtItsLineAndColumn) {
  // Positions point at the cell. An empty cell is placed where its text would start: in
  // "part,P,,,4" the length is at column 8 and the quantity at 9. Values of the whole order, such
  // as decimals and kerf, come from the first row; later rows may leave them blank, but a
  // different value is reported and 60.55 is still judged by the first row's 1 decimal. A quote
  // inside a field ends the reading, so that row expects one line and no complaint about missing
  // parts.
  const Case cases[] = {
      {"no header", "", {"order.csv:1:1: the file has no header row"}},
      {"columns unknown, twice and missing",
       "item,lenght,name,name\n",
       {"order.csv:1:1: the header has no column \"length\"",
        "order.csv:1:1: the header has no column \"quantity\"",
        "order.csv:1:6: unknown column \"lenght\"", "order.csv:1:18: a second column \"name\""}},
      {"a quote inside a field",
       CsvHeader + "stock,a\"b,6000,,,,,,\n",
       {"order.csv:2:8: a quote inside a field: quote the whole field and double the quotes in "
        "it"}},
      {"rows: the wrong item, cells for the other kind, empty cells, fields missing",
       CsvHeader + "stock,A,600,2,,,#FF0000,1,3\nbar,B,600,,,,,,\npart,P,,,4,,,,\npart,Q,5\n",
       {"order.csv:2:13: quantity is not for a stock; its count is \"available\"",
        "order.csv:2:17: colour is not for a stock",
        "order.csv:3:1: item \"bar\" is neither \"stock\" nor \"part\"",
        "order.csv:4:8: length is empty", "order.csv:4:9: quantity is empty",
        "order.csv:4:10: available is not for a part",
        "order.csv:5:1: the row has 3 fields; the header has 9"}},
      {"numbers and the order's values on later rows",
       CsvHeader + "stock,A,60.55,,x,,,1,0.5\npart,P,10,2,,,,2,0.6\n",
       {"order.csv:2:9: length 60.55 has 2 decimals; the plan declares 1",
        "order.csv:2:16: available \"x\" is not a whole number",
        "order.csv:3:16: decimals \"2\" differs from \"1\" on the first row",
        "order.csv:3:18: kerf \"0.6\" differs from \"0.5\" on the first row"}},
      {"the order's own checks, each at its cell",
       CsvHeader + "stock,A,600,,,0,,,\npart,Sill,50,0,,,#00FF00,,\n",
       {"order.csv:2:15: Stock 1 (A): the cost is 0; it must be above 0",
        "order.csv:3:14: Part 1 (Sill): the quantity is 0; it must be at least 1"}},
      {"a stock named twice",
       CsvHeader + "stock,A,600,,,,,,\nstock,A,600,,,,,,\npart,Sill,50,1,,,,,\n",
       {"order.csv:3:7: a second stock is named \"A\""}},
      {"no parts, the place of the list being the header",
       CsvHeader + "stock,A,600,,,,,,\n",
       {"order.csv:1:1: The order has no parts"}},
      {"a part that fits no stock",
       CsvHeader + "stock,A,600,,,,,,\npart,Sill,700,1,,,,,\n",
       {"order.csv:3:11: Part 1 (Sill): 700 mm fits on no stock, the longest stock is 600 mm"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MessagesOf(c.text, PlanFormat::Csv), c.messages);
  }
}

// A file's name and its data are text, never placeholders: "%1" stays as written, and control
// characters show escaped, so that each line keeps its FILE:LINE:COLUMN form.
TEST(OrderReader, NamesAndDataComeOutLiterallyAndEscaped) {
  const RodDisplay::OrderFileRead read = RodDisplay::ReadOrderText(
      "bad%1x%2.json",
      "{\"unit\": \"mm\", \"stocks\": [], \"parts\": [{\"name\": \"\\u001b[2J\"}]}",
      PlanFormat::Json);
  // Without a message the loop below would check nothing and the test would pass.
  ASSERT_FALSE(read.messages.isEmpty());
  for (const QString& message : read.messages) {
    // Had the name been used as a format string, "%1" and "%2" would have been replaced. The text
    // is a single line, hence the 1 after the name.
    EXPECT_TRUE(message.startsWith("bad%1x%2.json:1:")) << message.toStdString();
    // A raw escape character would let a name in the data send commands to the terminal that shows
    // the message.
    EXPECT_FALSE(message.contains(QChar(0x1b))) << message.toStdString();
  }
}

} // namespace
