// The draw and pattern commands: which random draws they make, in which order, and what they do
// with them; the exchange sort they share.

#include "FormFixture.h"
#include "support/Lengths.h"
#include <RodDisplay/platform/runtime/Errors.h>
#include <RodDisplay/platform/runtime/Random.h>

#include <algorithm>
#include <climits>

using namespace RodDisplay;

namespace {

// `count` draws of Random(longest) + 1, sorted: what a command should hand to a rod.
std::vector<int32_t> SortedDraws(int32_t count, int32_t longest) {
  std::vector<int32_t> values;
  for (int32_t i = 0; i < count; ++i)
    values.push_back(Random(longest) + 1);
  std::sort(values.begin(), values.end());
  return values;
}

} // namespace

TEST(SortLengths, SortsAscendingInPlace) {
  const std::vector<std::vector<int32_t>> cases = {
      {},
      {7},
      {4, 4, 4},
      {2, 1},
      {6, 5, 4, 3, 2, 1},
      {3, 1, 3, 1, 2},
      {0, -5, INT32_MAX, INT32_MIN, -1, 20},
  };
  for (const auto& values : cases) {
    TRodLengths lengths = ToLengths(values);
    std::vector<int32_t> expected = values;
    std::sort(expected.begin(), expected.end());
    SortLengths(lengths);
    EXPECT_EQ(Values(lengths), expected) << ::testing::PrintToString(values);
  }
}

TEST_F(FormTest, DrawCommandGivesBothRodsSortedRandomLengthsInDrawOrder) {
  tRod* rod1 = Rod1();
  tRod* rod2 = Rod2();
  for (uint32_t seed : {1u, 2024u, 987654321u}) {
    SCOPED_TRACE(seed);
    RandSeed(seed);
    form->DrawRodsBtn->Click();
    RandSeed(seed);
    std::vector<int32_t> five = SortedDraws(5, 20);
    std::vector<int32_t> four = SortedDraws(4, 5);
    EXPECT_EQ(Values(rod1->PieceLengths), five);
    EXPECT_EQ(Values(rod2->PieceLengths), four);
  }
  // The same two rods are reused; only the left one keeps its left end face.
  EXPECT_EQ(Rod1(), rod1);
  EXPECT_EQ(Rod2(), rod2);
  EXPECT_TRUE(rod1->ViewFromLeft);
  EXPECT_FALSE(rod2->ViewFromLeft);
  EXPECT_EQ(rod1->RodColor, clRed);
  EXPECT_EQ(rod2->RodColor, clAqua);
  EXPECT_GT(CountColor(rod1->Picture(), clRed), 0);
  EXPECT_GT(CountColor(rod2->Picture(), clAqua), 0);
}

TEST_F(FormTest, PatternCommandsStackNumberedDisplaysOfSortedRandomLengths) {
  constexpr uint32_t seed = 77;
  constexpr int32_t displays = 8;
  RandSeed(seed);
  for (int32_t k = 0; k < displays; ++k)
    form->StockDisplayBtn->Click();

  ASSERT_EQ(Patterns().Length(), displays);
  EXPECT_EQ(PatternCount(), displays);
  EXPECT_EQ(NextTop(), displays * 126);
  RandSeed(seed);
  for (int32_t k = 0; k < displays; ++k) {
    SCOPED_TRACE(k);
    int32_t count = Random(5) + 2;
    std::vector<int32_t> lengths = SortedDraws(count, 20);
    int32_t number = Random(1000);
    TDisplayPattern* display = Patterns()[k];
    EXPECT_EQ(display->Owner(), form.get());
    EXPECT_EQ(display->Parent(), form->ScrollBox1);
    EXPECT_TRUE(display->Visible());
    EXPECT_EQ(display->Top() + ScrollPosition(), k * 126);
    EXPECT_EQ(Values(display->Rod->PieceLengths), lengths);
    EXPECT_EQ(display->Rod->RodColor, 0xD2FFFFu);
    EXPECT_GT(CountColor(display->Rod->Picture(), 0xD2FFFF), 0);
    EXPECT_EQ(display->PatternLabel->Caption(), "Pattern " + std::to_string(k));
    EXPECT_EQ(display->NumberLabel->Caption(), "Cut " + std::to_string(number) + " of these");
  }
}

TEST_F(FormTest, OverflowingCounterOrPlacementRaisesIntegerOverflow) {
  // The pattern counter at its largest: the display is shown, then counting on overflows.
  TForm1Probe::PatternCount(*form) = INT32_MAX;
  EXPECT_THROW(form->StockDisplayBtn->Click(), EIntOverflow);
  EXPECT_EQ(Patterns()[0]->PatternLabel->Caption(), "Pattern 2147483647");
  TForm1Probe::PatternCount(*form) = 1;

  // A scrolled box and a next top at the bottom of the range: placing the display overflows.
  for (int k = 0; k < 4; ++k)
    form->StockDisplayBtn->Click();
  ASSERT_GT(ScrollPosition(), 0);
  TForm1Probe::NextTop(*form) = INT32_MIN;
  EXPECT_THROW(form->StockDisplayBtn->Click(), EIntOverflow);
}
