// How pattern displays stack up and scroll in the box, and how Clear takes them down again.

#include "FormFixture.h"

namespace {
// The box is 401 pixels high with a 2-pixel border: 397 visible. Displays are 121 high, 5 apart.
constexpr int32_t Visible = 397;
constexpr int32_t Step = 126;
} // namespace

TEST_F(FormTest, ThreeDisplaysFitAndTheFourthScrollsItsBottomToTheVisibleBottom) {
  for (int32_t k = 0; k < 3; ++k) {
    TDisplayPattern* display = AddPattern();
    EXPECT_EQ(display->Top(), k * Step);
    EXPECT_EQ(display->Height(), 121);
    EXPECT_EQ(ScrollPosition(), 0);
  }
  EXPECT_FALSE(form->ScrollBox1->VertScrollBar.Shown());

  TDisplayPattern* fourth = AddPattern();
  EXPECT_TRUE(form->ScrollBox1->VertScrollBar.Shown());
  EXPECT_EQ(fourth->Top() + fourth->Height(), Visible);
  EXPECT_EQ(ScrollPosition(), 3 * Step + 121 - Visible);
  // Scrolling moved every child, the hidden prototype too.
  EXPECT_EQ(form->Panel1->Top(), -ScrollPosition());
  EXPECT_EQ(Patterns()[0]->Top(), -ScrollPosition());
}

TEST_F(FormTest, ANewDisplayLandsBelowTheLastHoweverFarTheBoxWasScrolledByHand) {
  for (int32_t k = 0; k < 6; ++k)
    AddPattern();
  for (int32_t byHand : {0, 50, 300}) {
    SCOPED_TRACE(byHand);
    form->ScrollBox1->VertScrollBar.SetPosition(byHand);
    ASSERT_EQ(ScrollPosition(), byHand);
    TDisplayPattern* last = Patterns()[Patterns().High()];
    TDisplayPattern* added = AddPattern();
    EXPECT_EQ(added->Top(), last->Top() + Step);
    EXPECT_EQ(added->Top() + ScrollPosition(), (Patterns().Length() - 1) * Step);
    EXPECT_EQ(added->Top() + added->Height(), Visible);
  }
}

TEST_F(FormTest, ClearDestroysEveryDisplayAndStartsAgainAtTheTop) {
  const int32_t componentsBefore = form->ComponentCount();
  for (int32_t k = 0; k < 5; ++k)
    AddPattern();
  ASSERT_GT(ScrollPosition(), 0);
  form->ClearBtn->Click();

  EXPECT_TRUE(Patterns().Empty());
  EXPECT_EQ(NextTop(), 0);
  EXPECT_EQ(PatternCount(), 0);
  EXPECT_EQ(ScrollPosition(), 0);
  EXPECT_EQ(form->Panel1->Top(), 0);
  EXPECT_EQ(form->ScrollBox1->ControlCount(), 1);
  // The displays took their labels and rods with them.
  EXPECT_EQ(form->ComponentCount(), componentsBefore);

  TDisplayPattern* first = AddPattern();
  EXPECT_EQ(first->Top(), 0);
  EXPECT_EQ(first->PatternLabel->Caption(), "Pattern 0");

  // Clear on an empty stack, twice over, changes nothing.
  form->ClearBtn->Click();
  form->ClearBtn->Click();
  EXPECT_TRUE(Patterns().Empty());
  EXPECT_EQ(NextTop(), 0);
  EXPECT_EQ(PatternCount(), 0);
}

TEST_F(FormTest, ACancelledColourDialogChangesNeitherSwatchNorNextDisplay) {
  dialogs.Answer.reset();
  form->ChooseColorBtn->Click();
  EXPECT_EQ(dialogs.Opened, std::vector<TColor>{0xD2FFFF});
  EXPECT_EQ(form->Panel2->Color(), 0xD2FFFFu);
  EXPECT_EQ(AddPattern()->Rod->RodColor, 0xD2FFFFu);
}

TEST_F(FormTest, APickedColourGoesOnlyToDisplaysAddedAfterwards) {
  TDisplayPattern* before = AddPattern();
  form->DrawRodsBtn->Click();
  dialogs.Answer = 0x00C000;
  form->ChooseColorBtn->Click();
  EXPECT_EQ(form->Panel2->Color(), 0x00C000u);
  EXPECT_EQ(form->ColorDialog1->Color(), 0x00C000u);

  TDisplayPattern* after = AddPattern();
  EXPECT_EQ(after->Rod->RodColor, 0x00C000u);
  EXPECT_GT(CountColor(after->Rod->Picture(), 0x00C000), 0);
  EXPECT_EQ(CountColor(after->Rod->Picture(), 0xD2FFFF), 0);
  EXPECT_EQ(before->Rod->RodColor, 0xD2FFFFu);
  EXPECT_EQ(CountColor(before->Rod->Picture(), 0x00C000), 0);
  EXPECT_EQ(Rod1()->RodColor, clRed);
  EXPECT_EQ(Rod2()->RodColor, clAqua);

  // The dialog opens on the colour picked last; Clear leaves the colour alone.
  dialogs.Answer.reset();
  form->ChooseColorBtn->Click();
  EXPECT_EQ(dialogs.Opened.back(), 0x00C000u);
  form->ClearBtn->Click();
  EXPECT_EQ(form->Panel2->Color(), 0x00C000u);
  EXPECT_EQ(AddPattern()->Rod->RodColor, 0x00C000u);
}
