// The window as the stored layout and the creation handler leave it, before any command.

#include "FormFixture.h"

#include <RodDisplay/platform/graphics/Canvas.h>

#include <regex>
#include <typeinfo>

namespace {

// One row of the table below. The type is held by reference because std::type_info cannot be
// copied; what typeid refers to lives until the program ends, so the rows can keep it.
struct Placed {
  TComponent* component;
  const char* name;
  const std::type_info& type;
  TWinControl* parent;
  // Edges, not sizes, in the parent's own coordinates: Image1's {416, 8, 777, 73} is 777 - 416 =
  // 361 wide and 73 - 8 = 65 high. Rows marked sizedByCaption give 0 for the right and bottom
  // edges, which are not compared.
  TRect bounds;
  // Labels that size themselves to their caption keep only their top-left corner.
  bool sizedByCaption = false;
};

} // namespace

TEST_F(FormTest, EveryComponentHasItsClassParentAndBounds) {
  TForm1& f = *form;
  const Placed table[] = {
      {f.Image1, "Image1", typeid(TImage), &f, {416, 8, 777, 73}},
      {f.Image2, "Image2", typeid(TImage), &f, {16, 8, 257, 57}},
      {f.Label1, "Label1", typeid(TLabel), &f, {16, 152, 201, 185}},
      {f.Label2, "Label2", typeid(TLabel), &f, {248, 512, 0, 0}, true},
      {f.DrawRodsBtn, "DrawRodsBtn", typeid(TButton), &f, {264, 24, 401, 49}},
      {f.StockDisplayBtn, "StockDisplayBtn", typeid(TButton), &f, {16, 120, 201, 145}},
      {f.ScrollBox1, "ScrollBox1", typeid(TScrollBox), &f, {240, 96, 777, 497}},
      {f.Panel1, "Panel1", typeid(TPanel), f.ScrollBox1, {0, 0, 513, 121}},
      {f.Image3, "Image3", typeid(TImage), f.Panel1, {24, 24, 505, 89}},
      {f.Label4, "Label4", typeid(TLabel), f.Panel1, {24, 8, 0, 0}, true},
      {f.Label5, "Label5", typeid(TLabel), f.Panel1, {24, 96, 0, 0}, true},
      {f.ClearBtn, "ClearBtn", typeid(TButton), &f, {16, 232, 201, 257}},
      {f.Panel2, "Panel2", typeid(TPanel), &f, {16, 192, 201, 225}},
      {f.ChooseColorBtn, "ChooseColorBtn", typeid(TButton), f.Panel2, {16, 8, 145, 25}},
      {f.Memo1, "Memo1", typeid(TMemo), &f, {8, 272, 225, 529}},
      {f.StaticText1, "StaticText1", typeid(TStaticText), &f, {0, 546, 792, 563}},
  };
  for (const Placed& row : table) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.component, nullptr);
    EXPECT_EQ(f.FindComponent(row.name), row.component);
    EXPECT_EQ(row.component->Owner(), &f);
    // typeid on the dereferenced pointer gives the object's actual class, so an object of a
    // derived class fails here, where a dynamic_cast would let it pass.
    EXPECT_EQ(typeid(*row.component), row.type);
    auto* control = dynamic_cast<TControl*>(row.component);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Parent(), row.parent);
    EXPECT_EQ(control->Left(), row.bounds.Left);
    EXPECT_EQ(control->Top(), row.bounds.Top);
    if (!row.sizedByCaption) {
      EXPECT_EQ(control->BoundsRect(), row.bounds);
    }
  }
  ASSERT_NE(f.ColorDialog1, nullptr);
  EXPECT_EQ(f.FindComponent("ColorDialog1"), f.ColorDialog1);
  EXPECT_EQ(f.ColorDialog1->Owner(), &f);
}

// The outer size exceeds the client area by 800 - 792 = 8 pixels across and 597 - 563 = 34 down.
TEST_F(FormTest, WindowHasItsStoredProperties) {
  EXPECT_EQ(form->Name(), "Form1");
  EXPECT_EQ(form->Caption(), "Test TRod and TDisplayPattern components");
  EXPECT_EQ(form->Width(), 800);
  EXPECT_EQ(form->Height(), 597);
  EXPECT_EQ(form->ClientWidth(), 792);
  EXPECT_EQ(form->ClientHeight(), 563);
  EXPECT_EQ(form->Position(), TPosition::poScreenCenter);
  EXPECT_EQ(form->Color(), clBtnFace);
  // The extra parentheses keep the commas between the braces from being taken as separators of
  // macro arguments.
  EXPECT_EQ(form->Font(), (TFont{"MS Sans Serif", -11, clWindowText, false, false}));
}

TEST_F(FormTest, ControlsHaveTheirStoredCaptionsAndSettings) {
  TForm1& f = *form;
  EXPECT_EQ(f.Label1->Caption(),
            "(Multiple clicks ==> multiple rods displayed in the scroll box a right)");
  // With AutoSize off and WordWrap on, the long caption is broken inside a fixed box of 185 x 33,
  // which is why Label1's full bounds can be compared in the table above.
  EXPECT_FALSE(f.Label1->AutoSize());
  EXPECT_TRUE(f.Label1->WordWrap());
  EXPECT_EQ(f.DrawRodsBtn->Caption(), "Draw 2 random rods");
  EXPECT_EQ(f.StockDisplayBtn->Caption(), "Test \"Kerfplan\" results display");
  EXPECT_EQ(f.ClearBtn->Caption(), "Clear  display");
  EXPECT_EQ(f.ChooseColorBtn->Caption(), "Set next pattern color");
  EXPECT_EQ(f.Label4->Caption(), "Pattern # 1");
  EXPECT_EQ(f.Label5->Caption(), "Number to cut");
  EXPECT_EQ(f.Panel1->Caption(), "");
  EXPECT_EQ(f.Panel2->Caption(), "");
  EXPECT_FALSE(f.ScrollBox1->HorzScrollBar.Visible());
  EXPECT_TRUE(f.ScrollBox1->VertScrollBar.Visible());

  EXPECT_EQ(f.StaticText1->Align(), TAlign::alBottom);
  EXPECT_EQ(f.StaticText1->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(f.StaticText1->Cursor(), TCursor::crHandPoint);
  EXPECT_FALSE(f.StaticText1->ParentFont());
  EXPECT_EQ(f.StaticText1->Font(), (TFont{"MS Sans Serif", -11, clBlue, true, false}));
  EXPECT_FALSE(f.StaticText1->Caption().empty());

  // Tab order counts from 0 within each parent, so Panel1 inside ScrollBox1 and ChooseColorBtn
  // inside Panel2 both have 0, as DrawRodsBtn has on the form.
  const std::pair<TControl*, int32_t> tabOrders[] = {
      {f.DrawRodsBtn, 0},    {f.StockDisplayBtn, 1}, {f.ScrollBox1, 2},
      {f.Panel1, 0},         {f.ClearBtn, 3},        {f.Panel2, 4},
      {f.ChooseColorBtn, 0}, {f.Memo1, 5},           {f.StaticText1, 6}};
  for (auto [control, order] : tabOrders) {
    SCOPED_TRACE(control->Name());
    EXPECT_EQ(control->TabOrder(), order);
  }
}

// The comparison is of whole strings, so trailing blanks count: many lines end in one, two are
// empty, and the twentieth is a single blank. Trimming the lines while loading, or dropping the
// blank ones, would fail.
TEST_F(FormTest, MemoHoldsTheTwentyLinesToTheCharacter) {
  const std::vector<std::string> lines = {
      "This is a test program for displays to be",
      "used in an upcoming \"Kerfplan\" ",
      "program.  A TRod componenent draws a 3D ",
      "view of a rod, (or pipe or wire) with the ",
      "cutting pattern identified and labeled.  The ",
      "TDisplayPattern combines TRod with a ",
      "couple of TLabel components to display ",
      "\"Pattern id\" and \"Number to be cut\".",
      "",
      "The 1-dimensional \"Cutting Stock\" problem ",
      "uses a set of required part lengths and ",
      "quantities, together with a set of available ",
      "stock lengths and costs, and calculates the ",
      "most economical cutting protocol.  ",
      "",
      "The controls tested here will be used to ",
      "display the results. The results here are ",
      "randomly generated and do not represent an ",
      "actual problem.",
      " ",
  };
  EXPECT_EQ(form->Memo1->Lines(), lines);
}

// ControlCount covers direct children only, so Panel1 and ChooseColorBtn are not in the list. The
// rods are recognised by pointer, without relying on their Name, and belong between Label2 and
// DrawRodsBtn rather than at the end.
TEST_F(FormTest, ChildrenListInStoredOrderWithTheRodsAfterTheOtherGraphicControls) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < form->ControlCount(); ++i) {
    TControl* control = form->Controls(i);
    names.push_back(control == Rod1() ? "Rod1" : control == Rod2() ? "Rod2" : control->Name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Image1", "Image2", "Label1", "Label2", "Rod1", "Rod2",
                                             "DrawRodsBtn", "StockDisplayBtn", "ScrollBox1",
                                             "ClearBtn", "Panel2", "Memo1", "StaticText1"}));
}

TEST_F(FormTest, CreationBuildsTwoEmptyRodsOverTheirImagesOnce) {
  // Counting over all owned components would catch a second creation, which the pointers Rod1()
  // and Rod2() alone could not show.
  int32_t rods = 0;
  for (int32_t i = 0; i < form->ComponentCount(); ++i)
    if (dynamic_cast<tRod*>(form->Components(i))) ++rods;
  EXPECT_EQ(rods, 2);

  struct {
    tRod* rod;
    TImage* image;
    TColor color;
  } const cases[] = {{Rod1(), form->Image1, clRed}, {Rod2(), form->Image2, clAqua}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image->Name());
    ASSERT_NE(c.rod, nullptr);
    EXPECT_EQ(c.rod->Owner(), form.get());
    EXPECT_EQ(c.rod->Parent(), form.get());
    EXPECT_EQ(c.rod->BoundsRect(), c.image->BoundsRect());
    EXPECT_EQ(c.rod->RodColor, c.color);
    EXPECT_EQ(c.rod->BackColor, clBtnFace);
    EXPECT_TRUE(c.rod->ViewFromLeft);
    EXPECT_TRUE(c.rod->PieceLengths.Empty());
    // No lengths have been given, so no picture exists yet; code that reads Picture() must allow
    // for null.
    EXPECT_EQ(c.rod->Picture(), nullptr);
  }
}

TEST_F(FormTest, StartsWithBlankImage1CreamSwatchHiddenPrototypeAndEmptyStack) {
  const TBitmap* blank = form->Image1->Picture();
  ASSERT_NE(blank, nullptr);
  ASSERT_EQ(blank->Width(), 361);
  ASSERT_EQ(blank->Height(), 65);
  // ASSERT ends the test at the first wrong pixel, where EXPECT could report up to 361 * 65 =
  // 23465 of them.
  for (int32_t y = 0; y < blank->Height(); ++y)
    for (int32_t x = 0; x < blank->Width(); ++x)
      ASSERT_EQ(blank->PixelColor(x, y), clWhite) << x << "," << y;
  EXPECT_EQ(form->Image1->Canvas().Brush.Color, clBtnFace);
  EXPECT_EQ(form->Image2->Picture(), nullptr);

  EXPECT_FALSE(form->Panel1->Visible());
  EXPECT_EQ(form->Panel2->Color(), 0xD2FFFFu);
  EXPECT_EQ(form->ColorDialog1->Color(), 0xD2FFFFu);

  // Clear brings the stack back to these same four values.
  EXPECT_TRUE(Patterns().Empty());
  EXPECT_EQ(PatternCount(), 0);
  EXPECT_EQ(NextTop(), 0);
  EXPECT_EQ(ScrollPosition(), 0);
}

// regex_match must consume the whole caption, so a unit after the number would fail. The first
// digit is 1 to 9, which rules out "Allocated memory: 0" and leading zeros.
TEST_F(FormTest, ReadOutShowsAPositiveByteCount) {
  EXPECT_TRUE(
      std::regex_match(form->Label2->Caption(), std::regex("Allocated memory: [1-9][0-9]*")))
      << form->Label2->Caption();
}
