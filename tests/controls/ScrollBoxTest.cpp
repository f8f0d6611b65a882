// The scroll box keeps its children's tops measured from the visible top, lets its range follow
// the visible children only, and scrolls by the least distance.

#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>

#include <gtest/gtest.h>

#include <vector>

using namespace RodDisplay;

namespace {

// A box 401 high (397 inside its border) with a hidden prototype panel at the top and room for
// displays 121 high stacked 5 apart, as the test window uses it.
class ScrollBoxTest : public ::testing::Test {
protected:
  ScrollBoxTest() {
    box.SetBounds(240, 96, 537, 401);
    prototype = AddPanel(0);
    prototype->SetVisible(false);
  }

  TPanel* AddPanel(int32_t top) {
    auto* panel = new TPanel(&owner);
    panel->SetBounds(0, top, 513, 121);
    panel->SetParent(&box);
    return panel;
  }

  // Adds a display below the previous ones, wherever the box is scrolled, and shows it.
  TPanel* AddDisplay() {
    TPanel* panel = AddPanel(nextTop - box.VertScrollBar.Position());
    nextTop += 126;
    box.ScrollInView(panel);
    return panel;
  }

  std::vector<int32_t> Tops() const {
    std::vector<int32_t> tops;
    for (int32_t i = 0; i < box.ControlCount(); ++i)
      tops.push_back(box.Controls(i)->Top());
    return tops;
  }

  TComponent owner{nullptr};
  TScrollBox box{&owner};
  TPanel* prototype = nullptr;
  int32_t nextTop = 0;
};

TEST_F(ScrollBoxTest, RangeFollowsTheVisibleChildrenOnly) {
  EXPECT_EQ(box.ClientHeight(), 397);
  EXPECT_EQ(box.VertScrollBar.Range(), 0) << "the hidden prototype does not count";
  EXPECT_FALSE(box.VertScrollBar.Shown());

  TPanel* first = AddPanel(0);
  EXPECT_EQ(box.VertScrollBar.Range(), 121);
  AddPanel(126);
  AddPanel(252);
  EXPECT_EQ(box.VertScrollBar.Range(), 373);
  EXPECT_FALSE(box.VertScrollBar.Shown()) << "three displays fit";
  EXPECT_EQ(box.ClientWidth(), 533);

  TPanel* fourth = AddPanel(378);
  EXPECT_EQ(box.VertScrollBar.Range(), 499);
  EXPECT_TRUE(box.VertScrollBar.Shown());
  EXPECT_EQ(box.VertScrollBar.MaxPosition(), 102);
  EXPECT_EQ(box.ClientWidth(), 533 - TScrollBox::ScrollBarWidth);

  fourth->SetVisible(false);
  EXPECT_EQ(box.VertScrollBar.Range(), 373);
  first->SetHeight(500);
  EXPECT_EQ(box.VertScrollBar.Range(), 500);
}

TEST_F(ScrollBoxTest, PositionMovesEveryChildHiddenOnesToo) {
  for (int32_t i = 0; i < 4; ++i)
    AddPanel(i * 126);
  box.VertScrollBar.SetPosition(60);
  EXPECT_EQ(Tops(), (std::vector<int32_t>{-60, -60, 66, 192, 318}));
  EXPECT_EQ(box.VertScrollBar.Range(), 499) << "the range is in unscrolled terms";

  box.VertScrollBar.SetPosition(1000);
  EXPECT_EQ(box.VertScrollBar.Position(), 102) << "held within the range";
  box.VertScrollBar.SetPosition(-5);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  EXPECT_EQ(Tops(), (std::vector<int32_t>{0, 0, 126, 252, 378}));
}

TEST_F(ScrollBoxTest, ScrollInViewMovesTheLeastDistance) {
  AddDisplay();
  AddDisplay();
  AddDisplay();
  EXPECT_EQ(box.VertScrollBar.Position(), 0) << "displays in view cause no scrolling";

  TPanel* fourth = AddDisplay();
  EXPECT_EQ(box.VertScrollBar.Position(), 102);
  EXPECT_EQ(fourth->Top() + fourth->Height(), box.ClientHeight()) << "bottom on the visible bottom";

  box.ScrollInView(box.Controls(2));
  EXPECT_EQ(box.VertScrollBar.Position(), 102) << "a display in view stays put";

  TControl* first = box.Controls(1);
  box.ScrollInView(first);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  EXPECT_EQ(first->Top(), 0) << "a display above comes to the top";

  // Scrolled up by hand, the next display still lands below the last one.
  TPanel* fifth = AddDisplay();
  EXPECT_EQ(box.VertScrollBar.Position(), 228);
  EXPECT_EQ(fifth->Top() + box.VertScrollBar.Position(), 504);
  EXPECT_EQ(fifth->Top() + fifth->Height(), box.ClientHeight());
}

TEST_F(ScrollBoxTest, DestroyingAChildShrinksRangeAndPositionAtOnce) {
  std::vector<TPanel*> displays;
  for (int32_t i = 0; i < 5; ++i)
    displays.push_back(AddDisplay());
  ASSERT_EQ(box.VertScrollBar.Position(), 228);

  delete displays[4];
  EXPECT_EQ(box.VertScrollBar.Range(), 499);
  EXPECT_EQ(box.VertScrollBar.Position(), 102);
  EXPECT_EQ(Tops(), (std::vector<int32_t>{-102, -102, 24, 150, 276}));

  delete displays[3];
  EXPECT_EQ(box.VertScrollBar.Position(), 0) << "the content fits again";
  EXPECT_FALSE(box.VertScrollBar.Shown());
  EXPECT_EQ(Tops(), (std::vector<int32_t>{0, 0, 126, 252}));

  box.VertScrollBar.SetPosition(0);
  for (int32_t i = 2; i >= 0; --i)
    delete displays[i];
  EXPECT_EQ(box.VertScrollBar.Range(), 0);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  EXPECT_EQ(prototype->Top(), 0) << "the prototype is back at its designed top";
}

TEST_F(ScrollBoxTest, HidingTheLastVisibleChildScrollsBackToTheTop) {
  for (int32_t i = 0; i < 5; ++i)
    AddDisplay();
  for (int32_t i = 1; i < box.ControlCount(); ++i)
    box.Controls(i)->SetVisible(false);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  EXPECT_EQ(prototype->Top(), 0);
}

TEST_F(ScrollBoxTest, ATallerBoxPullsThePositionBack) {
  for (int32_t i = 0; i < 5; ++i)
    AddDisplay();
  ASSERT_EQ(box.VertScrollBar.Position(), 228);
  box.SetHeight(600);
  EXPECT_EQ(box.VertScrollBar.Position(), 29);
  EXPECT_EQ(prototype->Top(), -29);
  box.SetHeight(700);
  EXPECT_EQ(box.VertScrollBar.Position(), 0);
  EXPECT_FALSE(box.VertScrollBar.Shown());
}

} // namespace
