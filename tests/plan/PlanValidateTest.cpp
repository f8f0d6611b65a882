/*
 * Holds CutPlan::validate to the exact problems it reports, their order and what each concerns. A
 * table pairs a change to the small plan with the problems expected, and one test applies each
 * change to a fresh plan and compares the results field by field. The other tests cover plans that
 * must pass and one large enough to be checked in ranges. Problems that do not depend on each
 * other are expected from a single call: a bad value is left out of the later sums, and the
 * figures that become lower bounds read "at least".
 */
#include "plan/PlanFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace RodDisplay;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The indices count from 0, as in the plan's vectors, while the messages count from 1: pattern 1
// reads "Pattern 2". With both empty the problem concerns the plan or a stock kind, and the kind's
// number stands only in the message.
struct Expected {
  std::optional<size_t> pattern;
  std::optional<size_t> piece;
  std::string field;
  std::string message;
};

struct Case {
  const char* name;
  std::function<void(CutPlan&)> change;
  // In the order validate returns them, since they are compared position by position.
  std::vector<Expected> problems;
};

// The rod counts below follow from the small plan: patterns 1 and 3 cut 3 + 2 = 5 rods of the
// first kind, pattern 2 one of the second. Neither kind has a limit until a case sets one.
const Case kCases[] = {
    {"decimals above 3",
     [](CutPlan& p) { p.decimals = 4; },
     {{{}, {}, "decimals", "The decimals are 4; a plan has 0 to 3"}}},
    {"decimals below 0",
     [](CutPlan& p) { p.decimals = -1; },
     {{{}, {}, "decimals", "The decimals are -1; a plan has 0 to 3"}}},
    {"negative kerf in tenths",
     [](CutPlan& p) {
       // Lengths are whole steps of the last decimal, so with one decimal -3 is -0.3 mm.
       p.decimals = 1;
       p.kerf = -3;
     },
     {{{}, {}, "kerf", "The kerf is -0.3 mm; it must not be negative"}}},
    {"negative trim in hundredths",
     [](CutPlan& p) {
       p.decimals = 2;
       p.trim = -1;
     },
     {{{}, {}, "trim", "The trim is -0.01 mm; it must not be negative"}}},
    {"negative keep length",
     [](CutPlan& p) { p.keepLength = -250; },
     {{{}, {}, "keepLength", "The keep length is -250 mm; it must not be negative"}}},
    {"stock of no length; its patterns are not measured against it",
     [](CutPlan& p) { p.stocks[0].length = 0; },
     {{{}, {}, "length", "Stock 1 (Bar): the length is 0 mm; it must be above 0"}}},
    {"negative stock",
     [](CutPlan& p) { p.stocks[1].length = -12000; },
     {{{}, {}, "length", "Stock 2: the length is -12000 mm; it must be above 0"}}},
    {"negative availability",
     [](CutPlan& p) { p.stocks[1].available = -1; },
     {{{}, {}, "available", "Stock 2: -1 available; it must not be negative"}}},
    {"a stock kind the plan lacks",
     [](CutPlan& p) { p.patterns[1].stock = 5; },
     {{1, {}, "stock", "Pattern 2: stock 6 does not exist; the plan has 2 stock kinds"}}},
    {"repeat 0",
     [](CutPlan& p) { p.patterns[0].repeat = 0; },
     {{0, {}, "repeat", "Pattern 1: the repeat is 0; it must be at least 1"}}},
    {"negative repeat",
     [](CutPlan& p) { p.patterns[2].repeat = -2; },
     {{2, {}, "repeat", "Pattern 3: the repeat is -2; it must be at least 1"}}},
    {"no pieces",
     [](CutPlan& p) { p.patterns[1].pieces.clear(); },
     {{1, {}, "pieces", "Pattern 2: no pieces"}}},
    {"a negative and a zero piece",
     [](CutPlan& p) {
       // Each bad piece is a problem of its own; the piece left, 1200, fits, so no sum is
       // reported.
       p.patterns[0].pieces[1].length = -100;
       p.patterns[0].pieces[2].length = 0;
     },
     {{0, 1, "length", "Pattern 1, piece 2: the length is -100 mm; it must be above 0"},
      {0, 2, "length", "Pattern 1, piece 3: the length is 0 mm; it must be above 0"}}},
    {"a colour past 24 bits",
     [](CutPlan& p) { p.patterns[0].pieces[0].rgb = 0x1000000; },
     {{0, 0, "rgb", "Pattern 1, piece 1: the colour 0x1000000 is not 0xRRGGBB"}}},
    {"pieces and cuts longer than the stock",
     [](CutPlan& p) {
       // 5 x 1200 + 4 x 30 = 6120: only the cuts between the pieces are needed, as the last piece
       // could end at the rod's end.
       p.patterns[2].pieces.assign(5, {1200, "A", {}});
     },
     {{2, {}, "pieces", "Pattern 3: the pieces and cuts need 6120 mm, the stock is 6000 mm"}}},
    {"one step too long in thousandths of a metre",
     [](CutPlan& p) {
       p.unit = "m";
       p.decimals = 3;
       // 5970 + 30 + 1 = 6001 steps, one more than the stock's 6000.
       p.patterns[2].pieces = {{5970, "", {}}, {1, "", {}}};
     },
     {{2, {}, "pieces", "Pattern 3: the pieces and cuts need 6.001 m, the stock is 6 m"}}},
    {"the trim counts",
     [](CutPlan& p) {
       p.decimals = 1;
       p.trim = 15;
       // 15 + 11985 + 30 + 1 = 12031 tenths, the trim among them, against 12000.
       p.patterns[1].pieces = {{11985, "", {}}, {1, "", {}}};
     },
     {{1, {}, "pieces", "Pattern 2: the pieces and cuts need 1203.1 mm, the stock is 1200 mm"}}},
    {"more rods than the stock has",
     [](CutPlan& p) { p.stocks[0].available = 4; },
     {{{}, {}, "available", "Stock 1 (Bar): 5 rods used, 4 available"}}},
    {"a pattern's sum past 32 bits",
     [](CutPlan& p) {
       p.stocks[1].length = kMax;
       // With the kerf between them the pieces need kMax + 1, which no 32-bit length holds. The
       // pattern gets the overflow as its problem and validate still returns.
       p.patterns[1].pieces = {{kMax - 30, "", {}}, {1, "", {}}};
     },
     {{1, {}, "pieces", "Pattern 2: Integer overflow"}}},
    {"the plan's totals past 64 bits",
     [](CutPlan& p) {
       p.kerf = 0;
       p.stocks = {{kMax, "", {}}};
       // One piece fills each rod, so the patterns themselves are sound. Each adds almost 2^62 to
       // the stock length, and the third takes the total past 2^63 - 1.
       p.patterns.assign(3, {0, {{kMax, "", {}}}, kMax});
     },
     {{{}, {}, "repeat", "Integer overflow"}}},
    {"no stock kinds and no patterns",
     [](CutPlan& p) {
       p.stocks.clear();
       p.patterns.clear();
     },
     {{{}, {}, "stocks", "The plan has no stock kinds"},
      {{}, {}, "patterns", "The plan has no patterns"}}},
    {"no patterns",
     [](CutPlan& p) { p.patterns.clear(); },
     {{{}, {}, "patterns", "The plan has no patterns"}}},
    {"no stock kinds for the patterns",
     [](CutPlan& p) {
       p.stocks.clear();
       // One pattern is kept so that the missing kind is reported once.
       p.patterns.resize(1);
     },
     {{{}, {}, "stocks", "The plan has no stock kinds"},
      {0, {}, "stock", "Pattern 1: stock 1 does not exist; the plan has 0 stock kinds"}}},
    {"one stock kind",
     [](CutPlan& p) { p.stocks.resize(1); },
     {{1, {}, "stock", "Pattern 2: stock 2 does not exist; the plan has 1 stock kind"}}},
    {"a label given twice names the second kind; unlabelled kinds are numbered",
     [](CutPlan& p) {
       // The third kind has no label, like the second, and this is no duplicate; only the repeated
       // "Bar" is.
       p.stocks.push_back({6000, "", {}});
       p.stocks.push_back({3000, "Bar", {}});
     },
     {{{},
       {},
       "label",
       "Stock 4 (Bar): stock 1 has this label too; each stock kind needs its own"}}},
    {"one rod more than none",
     [](CutPlan& p) { p.stocks[1].available = 0; },
     {{{}, {}, "available", "Stock 2: 1 rod used, 0 available"}}},
    // Problems that do not depend on each other, each reported.
    {"a negative kerf beside a pattern too full and too few rods",
     [](CutPlan& p) {
       // The negative kerf counts as 0, so the sum is the pieces' 5 x 1500 = 7500 alone, and the
       // true need can only be higher.
       p.kerf = -1;
       p.stocks[0].available = 4;
       p.patterns[2].pieces.assign(5, {1500, "", {}});
     },
     {{{}, {}, "kerf", "The kerf is -1 mm; it must not be negative"},
      {2,
       {},
       "pieces",
       "Pattern 3: the pieces and cuts need at least 7500 mm, the stock is 6000 mm"},
      {{}, {}, "available", "Stock 1 (Bar): 5 rods used, 4 available"}}},
    {"a negative trim and a negative piece leave the rest measured",
     [](CutPlan& p) {
       p.trim = -10;
       // The trim and the first piece count as 0, but the cut after that piece still counts: 30 +
       // 6000 + 30 + 1 = 6061.
       p.patterns[2].pieces = {{-5, "", {}}, {6000, "", {}}, {1, "", {}}};
     },
     {{{}, {}, "trim", "The trim is -10 mm; it must not be negative"},
      {2, 0, "length", "Pattern 3, piece 1: the length is -5 mm; it must be above 0"},
      {2,
       {},
       "pieces",
       "Pattern 3: the pieces and cuts need at least 6061 mm, the stock is 6000 mm"}}},
    {"wrong decimals: lengths in steps, every other check made",
     [](CutPlan& p) {
       // No unit can be formed with 4 decimals, so lengths are given in plain steps: 6350 of
       // pieces + 3 x 30 = 6440. The negative availability is reported once and not compared with
       // the rod used.
       p.decimals = 4;
       p.stocks[1].available = -2;
       p.patterns[0].pieces.push_back({3000, "", {}});
     },
     {{{}, {}, "decimals", "The decimals are 4; a plan has 0 to 3"},
      {{}, {}, "available", "Stock 2: -2 available; it must not be negative"},
      {0, {}, "pieces", "Pattern 1: the pieces and cuts need 6440 mm, the stock is 6000 mm"}}},
    {"a stock of no length leaves the other kind's rods counted",
     [](CutPlan& p) {
       // Patterns 1 and 3 have no length to be measured against and give no problem of their own.
       p.stocks[0].length = 0;
       p.stocks[1].available = 0;
     },
     {{{}, {}, "length", "Stock 1 (Bar): the length is 0 mm; it must be above 0"},
      {{}, {}, "available", "Stock 2: 1 rod used, 0 available"}}},
    {"rods counted past an unknown stock and a wrong repeat are the least used",
     [](CutPlan& p) {
       p.stocks[0].available = 1;
       p.stocks[1].available = 0;
       // A repeat of 0 adds no rods, which leaves pattern 3's 2 on the first kind. Pattern 4's rod
       // belongs to no known kind and is counted for neither, so both figures are lower bounds.
       p.patterns[0].repeat = 0;
       p.patterns.push_back({7, {{100, "", {}}}, 1});
     },
     {{0, {}, "repeat", "Pattern 1: the repeat is 0; it must be at least 1"},
      {3, {}, "stock", "Pattern 4: stock 8 does not exist; the plan has 2 stock kinds"},
      {{}, {}, "available", "Stock 1 (Bar): at least 2 rods used, 1 available"},
      {{}, {}, "available", "Stock 2: at least 1 rod used, 0 available"}}},
    {"totals past 64 bits and too few rods",
     [](CutPlan& p) {
       p.kerf = 0;
       // The rods are counted apart from the lengths: 3 x 2147483647 = 6442450941 fits in 64 bits
       // although the total length does not, so both problems are reported.
       p.stocks = {{kMax, "", 1}};
       p.patterns.assign(3, {0, {{kMax, "", {}}}, kMax});
     },
     {{{}, {}, "repeat", "Integer overflow"},
      {{}, {}, "available", "Stock 1: 6442450941 rods used, 1 available"}}},
    {"every problem, in the plan's order",
     [](CutPlan& p) {
       // The expected order is the plan's own fields, the stocks, then pattern by pattern: its
       // repeat, its pieces, their sum. The rods used against those available come last, as they
       // need all the patterns.
       p.kerf = -1;
       p.stocks[1].label = "Bar";
       p.patterns[0].repeat = 0;
       p.patterns[0].pieces[0].length = -5;
       p.patterns[0].pieces[1].rgb = 0x1000000;
       p.patterns[1].pieces.clear();
       p.patterns[2].pieces.assign(5, {1500, "", {}});
       p.stocks[0].available = 1;
     },
     {{{}, {}, "kerf", "The kerf is -1 mm; it must not be negative"},
      {{}, {}, "label", "Stock 2 (Bar): stock 1 has this label too; each stock kind needs its own"},
      {0, {}, "repeat", "Pattern 1: the repeat is 0; it must be at least 1"},
      {0, 0, "length", "Pattern 1, piece 1: the length is -5 mm; it must be above 0"},
      {0, 1, "rgb", "Pattern 1, piece 2: the colour 0x1000000 is not 0xRRGGBB"},
      {1, {}, "pieces", "Pattern 2: no pieces"},
      {2,
       {},
       "pieces",
       "Pattern 3: the pieces and cuts need at least 7500 mm, the stock is 6000 mm"},
      {{}, {}, "available", "Stock 1 (Bar): at least 2 rods used, 1 available"}}},
};

// The cases below all start from this plan, so a problem here would turn up in each of them.
TEST(PlanValidate, TheSmallPlanIsSound) {
  EXPECT_TRUE(SmallPlan().validate().empty());
}

TEST(PlanValidate, EveryProblemWithWhatItConcerns) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A fresh plan for each case, so that no change carries over to the next.
    CutPlan plan = SmallPlan();
    c.change(plan);
    const std::vector<PlanProblem> problems = plan.validate();
    // Stops the test on a different count, since the loop indexes both lists by the same i.
    ASSERT_EQ(problems.size(), c.problems.size());
    for (size_t i = 0; i < problems.size(); ++i) {
      EXPECT_EQ(problems[i].pattern, c.problems[i].pattern) << i;
      EXPECT_EQ(problems[i].piece, c.problems[i].piece) << i;
      EXPECT_EQ(problems[i].field, c.problems[i].field) << i;
      EXPECT_EQ(problems[i].message, c.problems[i].message) << i;
    }
  }
}

TEST(PlanValidate, AnExactFitAndANearFitAreSound) {
  CutPlan plan = SmallPlan();
  plan.decimals = 2;
  plan.kerf = 5;
  // 2995 + 5 + 3000 fills the 6000 exactly, with no cut after the last piece.
  plan.patterns[2].pieces = {{2995, "", {}}, {3000, "", {}}};
  EXPECT_TRUE(plan.validate().empty());
  // Now 1 step is left, less than the kerf of 5. The last cut takes it and runs past the rod's
  // end, so the pattern is sound and the offcut is 0, not negative.
  plan.patterns[2].pieces[1].length = 2999;
  EXPECT_TRUE(plan.validate().empty());
  EXPECT_EQ(plan.offcut(2), 0);
}

// A plan of 200,000 patterns is checked in ranges on every core: its problems still come in the
// patterns' order, the first and last range's and those at a range's edges among them, with the
// plan-wide ones after.
TEST(PlanValidate, ALargePlansProblemsComeInThePatternsOrder) {
  CutPlan plan = SmallPlan();
  // Every pattern is one 2000 piece on the first kind, repeated twice, so each problem below comes
  // from the changes that follow.
  plan.patterns.assign(200'000, plan.patterns[2]);
  for (size_t i : {0, 65'535, 65'536, 199'999})
    plan.patterns[i].repeat = 0;
  plan.patterns[131'072].pieces[0].length = 0;
  // 2000 + 30 + 5000 = 7030. This pattern and the next, with its piece of length 0, lie on either
  // side of a multiple of 65536.
  plan.patterns[131'071].pieces.push_back({5000, "", {}});
  // The four patterns with repeat 0 add no rods, and the overfull one and the one with a zero
  // piece still do: 199996 x 2 = 399992.
  plan.stocks[0].available = 1;
  std::vector<std::string> messages;
  for (const PlanProblem& problem : plan.validate())
    messages.push_back(problem.message);
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "Pattern 1: the repeat is 0; it must be at least 1",
                          "Pattern 65536: the repeat is 0; it must be at least 1",
                          "Pattern 65537: the repeat is 0; it must be at least 1",
                          "Pattern 131072: the pieces and cuts need 7030 mm, the stock is 6000 mm",
                          "Pattern 131073, piece 1: the length is 0 mm; it must be above 0",
                          "Pattern 200000: the repeat is 0; it must be at least 1",
                          "Stock 1 (Bar): at least 399992 rods used, 1 available",
                      }));
}

} // namespace
