// Sums and differences of coordinates and sizes that leave the 32-bit range raise the overflow
// error instead of wrapping, wherever the control model forms them.

#include "support/ErrorMessage.h"
#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/graphics/Canvas.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

using namespace RodDisplay;

namespace {

// Pairs a title with an action that must overflow. The suite's cases are built as such pairs, and
// the one parameterised test runs each action against a fresh owner and compares the message of
// the error it raises, so adding a case takes no new test body. The limits are those of int32_t,
// -2147483648 to 2147483647, and most cases pass them by a small amount.
struct OverflowCase {
  // Becomes the last part of the test's name, so it has to be unique in the suite and made of
  // letters and digits.
  std::string title;
  std::function<void(TComponent& owner)> action;
};

class Overflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(Overflow, RaisesIntegerOverflow) {
  // Declared outside the checked action, so controls created before the error still have a living
  // owner.
  TComponent owner(nullptr);
  EXPECT_EQ(MessageOf([&] { GetParam().action(owner); }), "Integer overflow");
}

TImage* FarImage(TComponent& owner, int32_t left, int32_t top, int32_t width, int32_t height) {
  auto* image = new TImage(&owner);
  image->SetBounds(left, top, width, height);
  return image;
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, Overflow,
    ::testing::Values(
        OverflowCase{"RightOfBoundsRect",
                     [](TComponent& o) { FarImage(o, 1, 0, INT32_MAX, 10)->BoundsRect(); }},
        OverflowCase{"BottomOfBoundsRect",
                     [](TComponent& o) { FarImage(o, 0, 2, 10, INT32_MAX)->BoundsRect(); }},
        OverflowCase{"WidthOfSetBoundsRect",
                     [](TComponent& o) {
                       // The width is right minus left: 1 - (-2147483648) = 2147483649, two above
                       // the largest value.
                       FarImage(o, 0, 0, 1, 1)->SetBoundsRect({INT32_MIN, 0, 1, 1});
                     }},
        OverflowCase{"HeightOfSetBoundsRect",
                     [](TComponent& o) {
                       // The height is bottom minus top: 2147483647 - (-1) = 2147483648, one above
                       // the largest value.
                       FarImage(o, 0, 0, 1, 1)->SetBoundsRect({0, -1, 1, INT32_MAX});
                     }},
        OverflowCase{
            "RodOverAFarPrototype",
            [](TComponent& o) { new tRod(FarImage(o, 1, 0, INT32_MAX, 65), clRed, clRed); }},
        OverflowCase{"PatternDisplayOverAFarPrototype",
                     [](TComponent& o) {
                       auto* prototype = new TPanel(&o);
                       // Top 1 plus this height gives a bottom of 2147483648.
                       prototype->SetBounds(0, 1, 513, INT32_MAX);
                       new TDisplayPattern(prototype);
                     }},
        // A hidden child takes no part in the range, so nothing has summed its edges before.
        OverflowCase{"ScrollInViewOfAHiddenChildReachingPast32Bits",
                     [](TComponent& o) {
                       auto* box = new TScrollBox(&o);
                       auto* child = new TPanel(&o);
                       // Hidden before it gets a parent and bounds: a visible child would count in
                       // the scroll range, and the overflow could come from there instead of from
                       // ScrollInView.
                       child->SetVisible(false);
                       child->SetParent(box);
                       child->SetBounds(0, 1000, 10, INT32_MAX);
                       box->ScrollInView(child);
                     }},
        OverflowCase{"ClientAreaOfAScrollBoxOfMostNegativeSize",
                     [](TComponent& o) {
                       auto* box = new TScrollBox(&o);
                       // The client width is the width less the border, 4 in all, which takes the
                       // most negative value below the range.
                       box->SetBounds(0, 0, INT32_MIN, 10);
                       box->ClientWidth();
                     }},
        OverflowCase{"ClientSizeOfAForm",
                     [](TComponent& o) { (new TForm(&o))->SetClientSize(INT32_MAX, 10); }},
        OverflowCase{"ClientHeightOfAForm",
                     [](TComponent& o) {
                       auto* form = new TForm(&o);
                       form->SetBounds(0, 0, 10, INT32_MIN);
                       form->ClientHeight();
                     }},
        OverflowCase{"PenAfterTextAtTheRightEnd",
                     [](TComponent& o) {
                       // Only 1 is left before the largest value, so text wider than that ends
                       // beyond it.
                       FarImage(o, 0, 0, 10, 10)->Canvas().TextOut(INT32_MAX - 1, 0, "00");
                     }},
        OverflowCase{"FontOfMostNegativeHeight",
                     [](TComponent& o) {
                       auto* label = new TLabel(&o);
                       TFont font;
                       // Its magnitude, 2147483648, has no positive 32-bit value.
                       font.Height = INT32_MIN;
                       label->SetFont(font);
                     }}),
    [](const auto& info) { return info.param.title; });

} // namespace
