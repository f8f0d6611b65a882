/*
 * Pins down the edge behaviour of the runtime helpers: checked 32-bit arithmetic,
 * extended-precision division, truncation and narrowing, integer text and bounds-checked arrays.
 * Expected failures go through MessageOf, which runs an action and returns the raised error's
 * message, so a call that raises nothing shows up as "no error" in the comparison. The tests share
 * no state and can run in any order.
 */
#include <RodDisplay/platform/runtime/Checked.h>
#include <RodDisplay/platform/runtime/Conversions.h>
#include <RodDisplay/platform/runtime/DynArray.h>
#include <RodDisplay/platform/runtime/Real.h>
#include <RodDisplay/platform/runtime/Text.h>

#include "support/ErrorMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace RodDisplay;

namespace {

TEST(Errors, CarryTheirExactMessages) {
  EXPECT_EQ(ERangeError().Message(), "Range check error");
  EXPECT_EQ(EIntOverflow().Message(), "Integer overflow");
  EXPECT_EQ(EZeroDivide().Message(), "Floating point division by zero");
  EXPECT_EQ(EInvalidOp().Message(), "Invalid floating point operation");
}

TEST(CheckedArithmetic, RaisesOverflowAtTheEdgesOfTheRange) {
  constexpr int32_t max = std::numeric_limits<int32_t>::max();
  constexpr int32_t min = std::numeric_limits<int32_t>::min();
  EXPECT_EQ(AddChecked(max - 1, 1), max);
  EXPECT_EQ(SubChecked(min + 1, 1), min);
  // 46341 * 46340 is 2147441940, so the negative product still fits, 41708 above min; 65536 *
  // 32768 below is 2147483648, one above max.
  EXPECT_EQ(MulChecked(-46341, 46340), -2147441940);
  EXPECT_EQ(MessageOf([&] { AddChecked(max, 1); }), "Integer overflow");
  EXPECT_EQ(MessageOf([&] { SubChecked(min, 1); }), "Integer overflow");
  // The result would be 2147483648, one more than max, so even subtracting from zero can overflow.
  EXPECT_EQ(MessageOf([&] { SubChecked(0, min); }), "Integer overflow");
  EXPECT_EQ(MessageOf([&] { MulChecked(65536, 32768); }), "Integer overflow");
}

TEST(CheckedArithmetic, DivTruncatesTowardZero) {
  // -7 / 2 is -3.5 and gives -3; an arithmetic right shift would round down to -4.
  EXPECT_EQ(Div<2>(-7), -3);
  EXPECT_EQ(Div<2>(7), 3);
  EXPECT_EQ(Div<5>(-10), -2);
  EXPECT_EQ(Div<20>(19), 0);
}

TEST(Reals, DivisionRaisesInsteadOfInfinityOrNaN) {
  // The extended quotient, to its 64-bit significand (a double would stop at 6.8936170212765954).
  EXPECT_EQ(DivideReal(324.0L, 47), 0xd.c9882b931057262p-1L);
  EXPECT_EQ(DivideReal(-630, 45), -14.0L);
  EXPECT_EQ(MessageOf([] { DivideReal(1, 0); }), "Floating point division by zero");
  EXPECT_EQ(MessageOf([] { DivideReal(-1, 0); }), "Floating point division by zero");
  EXPECT_EQ(MessageOf([] { DivideReal(0, 0); }), "Invalid floating point operation");
}

TEST(Reals, QuotientIsRoundedOnceFromExtendedToSingle) {
  // 630 / 47 in extended, rounded to a Single, lies below the true quotient.
  Single scale = static_cast<Single>(DivideReal(630.0f, 47));
  EXPECT_EQ(scale, 13.404254913330078125f);
  // Widened, the product is about 629.99998; multiplied as Single it would round up to 630 and the
  // strict comparison would fail.
  EXPECT_LT(Extended(scale) * 47, 630.0L);
}

TEST(Reals, TruncAndNarrowing) {
  EXPECT_EQ(Trunc(-2.9L), -2);
  EXPECT_EQ(Trunc(2.9L), 2);
  // -2^63 is the lowest int64_t and converts; 2^63 is one past the highest and must raise.
  EXPECT_EQ(Trunc(-9223372036854775808.0L), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(MessageOf([] { Trunc(9223372036854775808.0L); }), "Invalid floating point operation");
  EXPECT_EQ(NarrowToInt32(-2147483648LL), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(MessageOf([] { NarrowToInt32(2147483648LL); }), "Range check error");
  EXPECT_EQ(MessageOf([] { NarrowToInt32(-2147483649LL); }), "Range check error");
}

TEST(IntToStr, PlainDecimalWithoutGrouping) {
  EXPECT_EQ(IntToStr(int32_t{0}), "0");
  EXPECT_EQ(IntToStr(int32_t{1234567}), "1234567");
  EXPECT_EQ(IntToStr(std::numeric_limits<int32_t>::min()), "-2147483648");
}

TEST(DynArray, SetLengthKeepsLowerElementsAndZeroesNewOnes) {
  DynArray<int32_t> a{3, 5, 8};
  a.SetLength(2);
  a.SetLength(4);
  // Shrinking to 2 drops the 8, so after growing back index 2 must read 0, not the old value.
  EXPECT_EQ(a, (DynArray<int32_t>{3, 5, 0, 0}));
  EXPECT_EQ(a.High(), 3);
  EXPECT_EQ(MessageOf([&] { a[4] = 1; }), "Range check error");
  EXPECT_EQ(MessageOf([&] { (void)a[-1]; }), "Range check error");
  EXPECT_EQ(MessageOf([&] { a.SetLength(-1); }), "Range check error");
}

TEST(FirstChar, OfAnEmptyTextIsARangeError) {
  EXPECT_EQ(FirstChar("Pattern"), 'P');
  EXPECT_EQ(MessageOf([] { FirstChar(""); }), "Range check error");
}

} // namespace
