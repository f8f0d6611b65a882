#include "RodFixture.h"

#include "support/ErrorMessage.h"
#include "support/Lengths.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

TEST(RodConstruction, TakesThePrototypesPlaceAndStartsEmpty) {
  RodFixture f(361, 65, clRed, clAqua);
  tRod& rod = *f.rod;
  EXPECT_EQ(rod.Owner(), f.owner.get());
  EXPECT_EQ(rod.Parent(), f.panel);
  EXPECT_EQ(rod.BoundsRect(), (TRect{10, 10, 371, 75}));
  ASSERT_EQ(f.panel->ControlCount(), 2);
  EXPECT_EQ(f.panel->Controls(0), f.image);
  EXPECT_EQ(f.panel->Controls(1), &rod);
  EXPECT_EQ(f.image->Parent(), f.panel);
  EXPECT_TRUE(rod.PieceLengths.Empty() && rod.CumLengths.Empty() && rod.CutX.Empty());
  EXPECT_EQ(rod.RodDiameter, 0);
  EXPECT_EQ(rod.RodTop, 0);
  EXPECT_EQ(rod.RodBottom, 0);
  EXPECT_EQ(rod.RodLeft, 0);
  EXPECT_EQ(rod.DiameterRatio, 0.100000001490116119384765625f);
  EXPECT_EQ(rod.RodColor, clRed);
  EXPECT_EQ(rod.BackColor, clAqua);
  EXPECT_TRUE(rod.ShowLengths);
  EXPECT_TRUE(rod.ViewFromLeft);
  EXPECT_EQ(rod.Picture(), nullptr);
}

struct LayoutCase {
  int32_t width, height;
  bool showLengths;
  std::vector<int32_t> lengths;
  int32_t rodLeft, rodDiameter;
  std::vector<int32_t> cutX;
  int32_t rodTop, rodBottom;
};

class RodLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RodLayout, MatchesTheLayoutToThePixel) {
  const LayoutCase& c = GetParam();
  RodFixture f(c.width, c.height);
  f.rod->ShowLengths = c.showLengths;
  TRodLengths lengths = ToLengths(c.lengths);
  f.rod->LoadLengths(lengths);
  EXPECT_EQ(Values(f.rod->PieceLengths), c.lengths);
  EXPECT_EQ(f.rod->RodLeft, c.rodLeft);
  EXPECT_EQ(f.rod->RodDiameter, c.rodDiameter);
  EXPECT_EQ(Values(f.rod->CutX), c.cutX);
  EXPECT_EQ(f.rod->RodTop, c.rodTop);
  EXPECT_EQ(f.rod->RodBottom, c.rodBottom);
  // The layout measures text, and so creates the picture, only when it prints lengths.
  EXPECT_EQ(f.rod->Picture() != nullptr, c.showLengths);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RodLayout,
    ::testing::Values(
        LayoutCase{361, 65, true, {3, 5, 8, 12, 19}, 18, 32, {38, 73, 128, 211, 342}, 20, 50},
        LayoutCase{361, 65, false, {3, 5, 8, 12, 19}, 18, 32, {38, 73, 128, 211, 342}, 7, 37},
        LayoutCase{241, 49, true, {1, 2, 4, 5}, 12, 21, {30, 66, 138, 228}, 20, 39},
        LayoutCase{481, 65, true, {2, 7, 9, 15, 20}, 24, 43, {40, 97, 170, 292, 456}, 20, 61},
        // Too low: fitted to the room, shortened in proportion.
        LayoutCase{800, 65, true, {3, 5, 8, 12, 19}, 40, 45, {68, 116, 193, 308, 489}, 20, 63},
        // The Single rounding of the scale gives 62 and 664, not 63 and 665.
        LayoutCase{700, 100, true, {47}, 35, 62, {664}, 20, 80},
        // Degenerate rods: cuts gather at the left end, or run to its left.
        LayoutCase{361, 20, true, {3, 5, 8, 12, 19}, 18, 0, {18, 18, 18, 18, 18}, 20, 18},
        LayoutCase{361, 10, true, {3, 5, 8, 12, 19}, 18, -10, {12, 1, -16, -41, -81}, 20, 8},
        // Room equal to the thickness is not fitted; one pixel lower it is.
        LayoutCase{361, 50, true, {3, 5, 8, 12, 19}, 18, 32, {38, 73, 128, 211, 342}, 20, 50},
        LayoutCase{361, 49, true, {3, 5, 8, 12, 19}, 18, 29, {36, 67, 116, 190, 307}, 20, 47},
        LayoutCase{11, 65, true, {1, 2}, 0, 0, {3, 9}, 20, 18},
        LayoutCase{1, 65, true, {1, 2}, 0, 0, {0, 0}, 20, 18},
        // Zero-length pieces repeat a cut; negative ones step back.
        LayoutCase{361, 65, true, {0, 5, 0, 5}, 18, 32, {18, 180, 180, 342}, 20, 50},
        LayoutCase{361, 65, true, {10, -5, 5}, 18, 32, {342, 180, 342}, 20, 50}));

TEST(RodLayout, EachCallReplacesTheWholeLayoutAndCopiesTheList) {
  RodFixture f(361, 65);
  f.rod->LoadLengths(ToLengths({3, 5, 8, 12, 19}));
  TRodLengths second = ToLengths({1, 2, 3, 4});
  f.rod->LoadLengths(second);
  second[0] = 99;
  second.SetLength(1);
  EXPECT_EQ(Values(f.rod->PieceLengths), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(Values(f.rod->CumLengths), (std::vector<int32_t>{1, 3, 6, 10}));
  EXPECT_EQ(f.rod->CutX.Length(), 4);
}

TEST(RodLayout, FailuresRaiseTheirErrorsAndLeaveWhatTheEarlierStepsWrote) {
  RodFixture f(361, 65);
  f.rod->LoadLengths(ToLengths({3, 5, 8, 12, 19}));

  // Empty: the arrays are emptied and the left end recomputed before the total is read.
  f.rod->SetWidth(401);
  EXPECT_EQ(MessageOf([&] { f.rod->LoadLengths(TRodLengths{}); }), "Range check error");
  EXPECT_TRUE(f.rod->PieceLengths.Empty() && f.rod->CumLengths.Empty() && f.rod->CutX.Empty());
  EXPECT_EQ(f.rod->RodLeft, 20);
  EXPECT_EQ(f.rod->RodDiameter, 32);
  EXPECT_EQ(f.rod->RodTop, 20);
  EXPECT_EQ(f.rod->RodBottom, 50);

  // A running total beyond the 32-bit range.
  f.rod->SetWidth(361);
  f.rod->LoadLengths(ToLengths({3, 5, 8, 12, 19}));
  EXPECT_EQ(MessageOf([&] {
              f.rod->LoadLengths(ToLengths({1, 2147483647, 4}));
            }),
            "Integer overflow");
  EXPECT_EQ(Values(f.rod->PieceLengths), (std::vector<int32_t>{1, 2147483647, 4}));
  // New totals below the failing element, the earlier layout's from there on.
  EXPECT_EQ(Values(f.rod->CumLengths), (std::vector<int32_t>{1, 8, 16}));
  EXPECT_EQ(Values(f.rod->CutX), (std::vector<int32_t>{38, 73, 128}));
  EXPECT_EQ(f.rod->RodLeft, 18);

  // A total of 0, and 0 / 0 on a control too narrow for any span.
  f.rod->SetWidth(401);
  EXPECT_EQ(MessageOf([&] {
              f.rod->LoadLengths(ToLengths({4, -4}));
            }),
            "Floating point division by zero");
  EXPECT_EQ(Values(f.rod->CumLengths), (std::vector<int32_t>{4, 0}));
  EXPECT_EQ(Values(f.rod->CutX), (std::vector<int32_t>{38, 73}));
  EXPECT_EQ(f.rod->RodLeft, 20);
  EXPECT_EQ(f.rod->RodDiameter, 32);
  f.rod->SetWidth(1);
  EXPECT_EQ(MessageOf([&] { f.rod->LoadLengths(ToLengths({0})); }),
            "Invalid floating point operation");

  // A cut beyond the 32-bit range: a running total far larger than the total.
  f.rod->SetWidth(361);
  EXPECT_EQ(MessageOf([&] {
              f.rod->LoadLengths(ToLengths({1, 2000000000, -2000000000}));
            }),
            "Range check error");
  EXPECT_EQ(f.rod->CutX[0], 342);
  EXPECT_EQ(f.rod->RodDiameter, 32);
}

} // namespace
