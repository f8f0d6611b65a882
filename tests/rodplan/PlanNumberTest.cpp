// Lengths read from their decimal text into whole steps, exactly or with a message that says why.

#include "ReadPlan.h"

#include <RodDisplay/planfile/PlanNumber.h>

#include <gtest/gtest.h>

using namespace RodDisplay;

namespace {

// Runs decimal texts through ReadSteps and ReadWhole and compares both the value and the whole
// message with a table row, then reads a small JSON plan to see the same exact arithmetic at work
// in its lengths. A row that reads expects an empty message, and a row that is refused expects the
// value 0. Both tables share this row type, though ReadWhole takes no decimals.
struct Case {
  const char* text;
  int decimals;
  // The text's value times ten to the power of the decimals: "0.125" in 3 decimals is 125, and "7"
  // in 3 decimals is 7000.
  int32_t steps;
  const char* error;
};

TEST(PlanNumber, ReadsALengthExactlyOrSaysWhyNot) {
  // The range is that of the steps, not of the millimetres, so more decimals leave a shorter
  // greatest length: in 1 decimal 214748364 gives 2147483640 and fits, while 214748365 would give
  // 2147483650 and is refused. Decimals count as written, so "1203.50" is refused in 1 decimal
  // although its last digit is 0.
  const Case cases[] = {
      {"1203.5", 1, 12035, ""},
      {"1203", 1, 12030, ""},
      {"0.1", 1, 1, ""},
      {"0.125", 3, 125, ""},
      {"7", 3, 7000, ""},
      {"-2.5", 2, -250, ""},
      {"-0", 0, 0, ""},
      {"007", 0, 7, ""},
      {"2147483647", 0, 2147483647, ""},
      {"-2147483648", 0, -2147483647 - 1, ""},
      {"21474836.47", 2, 2147483647, ""},
      {"214748364", 1, 2147483640, ""},
      {"1203.55", 1, 0, "1203.55 has 2 decimals; the plan declares 1"},
      {"1203.50", 1, 0, "1203.50 has 2 decimals; the plan declares 1"},
      {"0.1", 0, 0, "0.1 has 1 decimal; the plan declares 0"},
      {"2147483648", 0, 0, "2147483648 mm is beyond the integer range (at most 2147483647 mm)"},
      {"-2147483649", 0, 0, "-2147483649 mm is beyond the integer range (at least -2147483648 mm)"},
      {"21474836.48", 2, 0, "21474836.48 mm is beyond the integer range (at most 21474836.47 mm)"},
      {"214748365", 1, 0, "214748365 mm is beyond the integer range (at most 214748364.7 mm)"},
      {"999999999", 3, 0, "999999999 mm is beyond the integer range (at most 2147483.647 mm)"},
      {"2147483.648", 2, 0, "2147483.648 has 3 decimals; the plan declares 2"},
      {"99999999999999999999999999", 0, 0,
       "99999999999999999999999999 mm is beyond the integer range (at most 2147483647 mm)"},
      {"1e3", 0, 0, "\"1e3\" has an exponent; write the length as plain digits"},
      {"1.5E+2", 1, 0, "\"1.5E+2\" has an exponent; write the length as plain digits"},
      {"1.", 1, 0, "\"1.\" is not a number"},
      {".5", 1, 0, "\".5\" is not a number"},
      {"", 1, 0, "\"\" is not a number"},
      {"-", 1, 0, "\"-\" is not a number"},
      {"12 mm", 0, 0, "\"12 mm\" is not a number"},
      {"1,5", 1, 0, "\"1,5\" is not a number"},
      {"+5", 0, 0, "\"+5\" is not a number"},
  };
  for (const Case& c : cases) {
    // The decimals belong in the trace because "0.1" stands in two rows, read in 1 decimal and
    // refused in 0.
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.decimals) + " decimals");
    const ReadNumber read = ReadSteps(c.text, c.decimals, "mm");
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.value, c.steps);
  }
}

TEST(PlanNumber, ReadsAWholeNumberOrSaysWhyNot) {
  // The second column is unused here and stays 0. "2.0" is refused although its value is whole.
  const Case cases[] = {
      {"3", 0, 3, ""},
      {"-1", 0, -1, ""},
      {"2147483647", 0, 2147483647, ""},
      {"2147483648", 0, 0, "2147483648 is beyond the integer range (at most 2147483647)"},
      {"2.5", 0, 0, "2.5 is not a whole number"},
      {"2.0", 0, 0, "2.0 is not a whole number"},
      {"1e2", 0, 0, "\"1e2\" is not a whole number"},
      {"two", 0, 0, "\"two\" is not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ReadNumber read = ReadWhole(c.text);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.value, c.steps);
  }
}

// Tenths that binary floating point cannot hold sum exactly: three pieces of 0.1 and their two
// kerfs of 0.1 need exactly 0.5, so a rod of 0.5 fits them with nothing left.
TEST(PlanNumber, TenthsSumExactlyThroughAPlan) {
  const RodDisplay::PlanFileRead read = ReadText(R"({"decimals": 1, "kerf": 0.1,
    "stocks": [{"label": "S", "length": 0.5}],
    "patterns": [{"pieces": [{"length": 0.1}, {"length": 0.1}, {"length": 0.1}]}]})",
                                                 RodDisplay::PlanFormat::Json);
  // Stops the test here if the plan was refused, since the next line dereferences it.
  ASSERT_TRUE(read.plan) << read.messages.join("\n").toStdString();
  const RodDisplay::CutPlan& plan = *read.plan;
  int32_t sum = 0;
  for (const RodDisplay::PlanPiece& piece : plan.patterns[0].pieces)
    sum += piece.length;
  EXPECT_EQ(sum, ReadSteps("0.3", 1, "mm").value);
  EXPECT_EQ(plan.formatLength(sum), "0.3");
  // In steps of a tenth, three pieces of 1 and two kerfs of 1 make 5, the whole rod, so the offcut
  // is 5 - 5 = 0.
  EXPECT_EQ(plan.needed(0), 5);
  EXPECT_EQ(plan.offcut(0), 0);
}

} // namespace
