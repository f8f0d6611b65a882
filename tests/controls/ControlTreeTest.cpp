// Ownership and parenthood: the order in which a parent lists its children, what destroying a
// control takes with it, and edge alignment within a form's client area.

#include "support/ErrorMessage.h"
#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/StaticText.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <gtest/gtest.h>

#include <climits>

#include <string>
#include <vector>

using namespace RodDisplay;

namespace {

std::vector<std::string> ChildNames(const TWinControl& parent) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < parent.ControlCount(); ++i)
    names.push_back(parent.Controls(i)->Name());
  return names;
}

template <class T> T* Make(TComponent* owner, TWinControl* parent, const std::string& name) {
  auto* control = new T(owner);
  control->SetName(name);
  control->SetParent(parent);
  return control;
}

TEST(ControlTree, NonWindowedChildrenListBeforeWindowedOnes) {
  TForm form(nullptr);
  Make<TButton>(&form, &form, "Button1");
  Make<TImage>(&form, &form, "Image1");
  TPanel* panel = Make<TPanel>(&form, &form, "Panel1");
  TLabel* label = Make<TLabel>(&form, &form, "Label1");
  EXPECT_EQ(ChildNames(form), (std::vector<std::string>{"Image1", "Label1", "Button1", "Panel1"}));

  // A control given a new parent goes to the end of its group there.
  auto* image = Make<TImage>(&form, panel, "Image2");
  Make<TLabel>(&form, panel, "Label2");
  image->SetParent(&form);
  EXPECT_EQ(ChildNames(form),
            (std::vector<std::string>{"Image1", "Label1", "Image2", "Button1", "Panel1"}));
  EXPECT_EQ(ChildNames(*panel), (std::vector<std::string>{"Label2"}));
  EXPECT_THROW(form.Controls(5), ERangeError);

  // Destroyed controls of either group leave it; new ones still go to the end of theirs.
  delete label;
  delete panel;
  Make<TLabel>(&form, &form, "Label3");
  Make<TButton>(&form, &form, "Button2");
  EXPECT_EQ(ChildNames(form),
            (std::vector<std::string>{"Image1", "Image2", "Label3", "Button1", "Button2"}));
}

TEST(ControlTree, DestroyingAControlTakesItsChildrenAndLeavesTheOwnersList) {
  TForm form(nullptr);
  TComponent other(nullptr);
  TPanel* outer = Make<TPanel>(&form, &form, "Outer");
  TPanel* inner = Make<TPanel>(&form, outer, "Inner");
  Make<TLabel>(&other, inner, "OwnedElsewhere");
  Make<TButton>(&form, outer, "Button");
  Make<TLabel>(&form, &form, "Stays");
  ASSERT_EQ(form.ComponentCount(), 4);

  delete outer;
  EXPECT_EQ(form.ComponentCount(), 1);
  EXPECT_EQ(form.Components(0)->Name(), "Stays");
  EXPECT_EQ(form.FindComponent("Inner"), nullptr);
  EXPECT_EQ(other.ComponentCount(), 0) << "a child goes with its parent whoever owns it";
  EXPECT_EQ(ChildNames(form), (std::vector<std::string>{"Stays"}));
}

TEST(ControlTree, BottomAlignedControlFollowsTheFormsClientArea) {
  TForm form(nullptr);
  form.SetBounds(189, 130, 800, 597);
  EXPECT_EQ(form.ClientWidth(), 792);
  EXPECT_EQ(form.ClientHeight(), 563);
  auto* strip = Make<TStaticText>(&form, &form, "StaticText1");
  strip->SetHeight(17);
  strip->SetAlign(TAlign::alBottom);
  EXPECT_EQ(strip->BoundsRect(), (TRect{0, 546, 792, 563}));

  form.SetClientSize(600, 400);
  EXPECT_EQ(strip->BoundsRect(), (TRect{0, 383, 600, 400}));
}

// An alignment that overflows leaves its parent able to align again: the next change of size
// places the strip at the bottom as before.
TEST(ControlTree, AlignmentThatOverflowsAlignsAgainAfterwards) {
  TPanel panel(nullptr);
  panel.SetBounds(0, 0, 100, 40);
  auto* strip = Make<TStaticText>(&panel, &panel, "Strip");
  strip->SetHeight(17);
  strip->SetAlign(TAlign::alBottom);
  ASSERT_EQ(strip->BoundsRect(), (TRect{0, 23, 100, 40}));

  panel.SetHeight(-2);
  EXPECT_EQ(MessageOf([&] { strip->SetHeight(INT32_MAX); }), "Integer overflow");

  strip->SetHeight(17);
  panel.SetBounds(0, 0, 120, 50);
  EXPECT_EQ(strip->BoundsRect(), (TRect{0, 33, 120, 50}));
}

// Far deeper than the stack could hold frames for: inherited fonts and colours are looked up,
// changes and a change of the user's colours passed down, and the tree destroyed without a frame
// per level.
TEST(ControlTree, ATreeDeeperThanTheStackInheritsChangesAndIsDestroyed) {
  constexpr int32_t Depth = 400000;
  TComponent owner(nullptr);
  auto* root = new TPanel(&owner);
  // Each level owned by the one above, so that no owner's list grows long.
  TWinControl* parent = root;
  for (int32_t level = 1; level < Depth; ++level) {
    auto* panel = Make<TPanel>(parent, parent, "");
    panel->SetParentColor(true);
    parent = panel;
  }
  auto* label = Make<TLabel>(parent, parent, "Deepest");

  TFont font;
  font.Name = "DejaVu Serif";
  root->SetFont(font);
  root->SetColor(0x123456);
  EXPECT_EQ(label->Font().Name, "DejaVu Serif");
  EXPECT_EQ(label->Color(), 0x123456);
  root->SystemColorsChanged();

  delete root;
  EXPECT_EQ(owner.ComponentCount(), 0);
}

} // namespace
