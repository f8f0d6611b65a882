// The CSV splitter: rows of plain ASCII are read a word at a time and every other row byte by
// byte; both must give the same cells at the same offsets wherever the cells fall in the words.

#include <RodDisplay/planfile/CsvRows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using RodDisplay::CsvCell;
using RodDisplay::CsvRows;

namespace {

using Cells = std::vector<std::pair<std::string, size_t>>;

// Every row's cells with their offsets, and the offset of the problem that ended the split (or
// none).
std::pair<std::vector<Cells>, std::optional<size_t>> Split(const std::string& text) {
  CsvRows rows(text);
  std::vector<Cells> read;
  while (rows.Next()) {
    Cells& cells = read.emplace_back();
    for (const CsvCell& cell : rows.Cells())
      cells.emplace_back(cell.text, cell.offset);
  }
  if (rows.Problem()) return {read, rows.Problem()->offset};
  return {read, std::nullopt};
}

// The same rows behind a first cell of 1 to 9 bytes, so that each later cell's start and end
// fall on every byte of a word.
TEST(CsvRows, PlainCellsAreTheSameAtEveryPlaceInAWord) {
  for (size_t n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    const std::string first(n, 'x');
    const std::string text = first + ", a , bb,\t,ccc ,dddddddddd\r\n"
                                     "\r\n"
                                     "eeeeeeeeeeeeeeeee,f\rg,,";
    const std::vector<Cells> expected{{{first, 0},
                                       {"a", n + 2},
                                       {"bb", n + 6},
                                       {"", n + 10},
                                       {"ccc", n + 11},
                                       {"dddddddddd", n + 16}},
                                      {{"eeeeeeeeeeeeeeeee", n + 30}, {"f", n + 48}},
                                      {{"g", n + 50}, {"", n + 52}, {"", n + 53}}};
    EXPECT_EQ(Split(text), std::make_pair(expected, std::optional<size_t>()));
  }
}

// A quote or a byte beyond ASCII anywhere in a row, even past its first word, sends the whole
// row to the byte-by-byte reading, which finds the same cells or the problem at its byte; the
// rows after it are plain again.
TEST(CsvRows, ARowWithQuotesOrUtf8IsReadWholeByTheByteReading) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<Cells> rows;
    std::optional<size_t> problem;
  };
  const Case cases[] = {
      {"a quoted cell after the first word",
       "aaaaaaaaaa,\"b,\"\"c\"\"\"\nd,e\n",
       {{{"aaaaaaaaaa", 0}, {"b,\"c\"", 11}}, {{"d", 21}, {"e", 23}}},
       {}},
      {"UTF-8 after the first word",
       "aaaaaaaaaaaa, r\xC3\xA9il \nd\n",
       {{{"aaaaaaaaaaaa", 0}, {"r\xC3\xA9il", 14}}, {{"d", 21}}},
       {}},
      {"a quote inside a cell of the second word",
       "a,b\naaaaaaaaaaaa,b\"c\n",
       {{{"a", 0}, {"b", 2}}},
       18},
      {"bytes that are not UTF-8 in the last word of a text without a line end",
       "aaaaaaaaaaaaaaaa,b\xE9",
       {},
       18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Split(c.text), std::make_pair(c.rows, c.problem));
  }
}

} // namespace
