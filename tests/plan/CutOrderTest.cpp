/*
 * Holds CutOrder's validate to its exact messages and their order, and its small sums to worked
 * figures. The tests start from one sound order, spoil a copy and compare the whole list of
 * messages, so a changed word or an extra problem fails. They go from single fields, through parts
 * too long for the stock, to orders whose total length the limited stock cannot hold.
 */
#include <RodDisplay/plan/CutOrder.h>

#include <gtest/gtest.h>

using namespace RodDisplay;

namespace {

// One kind without a count or cost and one with both, so that the tests reach the unlimited and
// the limited case.
CutOrder Sound() {
  CutOrder o;
  o.kerf = 3;
  o.trim = 5;
  o.stocks = {{6000, "6 m", {}, {}}, {3000, "3 m", 4, 50}};
  o.parts = {{"Sill", 1203, 14, {}}, {"Peg", 120, 40, 0x336699}};
  return o;
}

std::vector<std::string> Messages(const CutOrder& o) {
  std::vector<std::string> m;
  for (const OrderProblem& p : o.validate())
    m.push_back(p.message);
  return m;
}

TEST(CutOrder, SoundOrderHasNoProblems) {
  EXPECT_TRUE(Sound().validate().empty());
  // 6000 - 5 + 3: the last piece's kerf may fall past the rod's end, so the capacity gains one
  // kerf and each piece can be counted as length + kerf.
  EXPECT_EQ(Sound().capacity(0), 5998);
  // A kind without a cost of its own costs its length; the second kind's 50 replaces its 3000.
  EXPECT_EQ(Sound().costOf(0), 6000);
  EXPECT_EQ(Sound().costOf(1), 50);
  EXPECT_EQ(Sound().pieceCount(), 54);
}

TEST(CutOrder, ReportsEveryFieldProblemAtOnce) {
  CutOrder o = Sound();
  o.decimals = 4;
  o.kerf = -1;
  o.stocks[1].available = -2;
  o.stocks[1].cost = 0;
  o.parts[0].quantity = 0;
  o.parts[1].rgb = 0x1000000;
  const auto problems = o.validate();
  EXPECT_EQ(Messages(o), (std::vector<std::string>{
                             "The decimals are 4; an order has 0 to 3",
                             "The kerf is -1 mm; it must not be negative",
                             "Stock 2 (3 m): -2 available; it must not be negative",
                             "Stock 2 (3 m): the cost is 0; it must be above 0",
                             "Part 1 (Sill): the quantity is 0; it must be at least 1",
                             "Part 2 (Peg): the colour 0x1000000 is not 0xRRGGBB",
                         }));
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_EQ(problems[2].stock, 1u);
  EXPECT_EQ(problems[4].part, 0u);
  EXPECT_EQ(problems[4].field, "quantity");
}

TEST(CutOrder, RefusesPartsLongerThanEveryStock) {
  CutOrder o = Sound();
  o.parts.push_back({"Beam", 5996, 1, {}});
  o.parts.push_back({"", 7000, 1, {}});
  // With no stock to measure against, the two long parts are not reported, only the lack of stock.
  o.stocks.clear();
  EXPECT_EQ(Messages(o), std::vector<std::string>{"The order has no stock"});
  o = Sound();
  o.parts.push_back({"Beam", 5996, 1, {}});
  o.parts.push_back({"", 7000, 1, {}});
  EXPECT_EQ(Messages(o),
            (std::vector<std::string>{
                "Part 3 (Beam): 5996 mm fits on no stock: with the trim it needs 6001 mm, the "
                "longest stock is 6000 mm",
                "Part 4: 7000 mm fits on no stock: with the trim it needs 7005 mm, the longest "
                "stock is 6000 mm"}));
}

TEST(CutOrder, RefusesWhatTheAvailableStockCannotHold) {
  CutOrder o = Sound();
  o.stocks[0].available = 2;
  // 14 x 1206 + 40 x 123 = 21804 on 2 x 5998 + 4 x 2998.
  EXPECT_TRUE(o.validate().empty());
  // One long bar fewer leaves 5998 + 4 x 2998 = 17990, below the 21804 needed.
  o.stocks[0].available = 1;
  EXPECT_EQ(Messages(o), std::vector<std::string>{
                             "The order needs 21804 mm of rod, a kerf with each piece; the stock "
                             "available holds 17990 mm after the trims, a kerf with each rod"});
  // The long parts fit only the 6 m bars, however many 3 m there are.
  o.stocks[1].available.reset();
  // 2 x (4000 + 3) = 8006 against the single long bar's 5998.
  o.parts.push_back({"Post", 4000, 2, {}});
  EXPECT_EQ(Messages(o), std::vector<std::string>{
                             "The parts of 4000 mm and longer need 8006 mm of rod, a kerf with "
                             "each piece; the stock they fit (Stock 1 (6 m)) holds 5998 mm after "
                             "the trims, a kerf with each rod"});
}

} // namespace
