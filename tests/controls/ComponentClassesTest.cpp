// The registry of component classes: names as layouts give them, what each makes, the chain of
// classes each derives from, and the facets that the layers above find for a control by walking
// that chain.

#include "support/ErrorMessage.h"
#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/ComponentClasses.h>
#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/controls/Memo.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/controls/StaticText.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

using namespace RodDisplay;

namespace {

// Each class a layout makes: a new one is of exactly that class, and is registered as it.
TEST(ComponentClasses, EachClassALayoutNamesMakesOneOfItself) {
  const std::vector<std::string> creatable = {"TImage",      "TLabel",      "TButton",
                                              "TPanel",      "TScrollBox",  "TMemo",
                                              "TStaticText", "TColorDialog"};
  std::vector<std::string> found;
  for (const ComponentClass& type : ComponentClasses())
    if (type.Create) found.push_back(std::string(type.Name));
  EXPECT_EQ(found, creatable);
  TComponent owner(nullptr);
  for (const std::string& name : creatable) {
    const ComponentClass* type = FindComponentClass(name);
    ASSERT_NE(type, nullptr) << name;
    TComponent* made = type->Create(&owner);
    EXPECT_EQ(std::type_index(typeid(*made)), type->Type) << name;
    EXPECT_EQ(&ClassOf(*made), type) << name;
  }
  // The form exists before its layout is read; the abstract classes have no name to find.
  EXPECT_EQ(FindComponentClass("TForm")->Create, nullptr);
  EXPECT_EQ(FindComponentClass(""), nullptr);
  EXPECT_EQ(FindComponentClass("TEdit"), nullptr);
}

TEST(ComponentClasses, EachClassDerivesFromTheRegisteredClassAboveIt) {
  EXPECT_EQ(ComponentClassOf<TLabel>()->Base, ComponentClassOf<TGraphicControl>());
  EXPECT_EQ(ComponentClassOf<TPanel>()->Base, ComponentClassOf<TWinControl>());
  EXPECT_EQ(ComponentClassOf<TForm>()->Base, ComponentClassOf<TWinControl>());
  EXPECT_EQ(ComponentClassOf<TColorDialog>()->Base, ComponentClassOf<TComponent>());
  EXPECT_EQ(ComponentClassOf<TWinControl>()->Base, ComponentClassOf<TControl>());
  EXPECT_EQ(ComponentClassOf<TComponent>()->Base, nullptr);
}

class ProgramsForm : public TForm {
public:
  using TForm::TForm;
};

// A class that is not registered is taken as the registered one it derives from most closely.
TEST(ComponentClasses, AClassNotRegisteredIsTheNearestOneItDerivesFrom) {
  TComponent owner(nullptr);
  ProgramsForm form(nullptr);
  auto* place = new TImage(&owner);
  place->SetBounds(0, 0, 40, 20);
  tRod rod(place, clRed, clWhite);
  EXPECT_EQ(&ClassOf(form), ComponentClassOf<TForm>());
  EXPECT_EQ(&ClassOf(rod), ComponentClassOf<TImage>());
  // Asked again, from what was found the first time.
  EXPECT_EQ(&ClassOf(form), ComponentClassOf<TForm>());
}

class Strip : public TPanel {
public:
  using TPanel::TPanel;
};

std::optional<std::string> Text(const std::string* facet) {
  return facet ? std::optional<std::string>(*facet) : std::nullopt;
}

TEST(ComponentClasses, AFacetIsFoundOnTheNearestClassThatHasOne) {
  using Facets = ClassFacets<std::string>;
  const Facets facets = {Facets::For<TControl>("control"), Facets::For<TPanel>("panel"),
                         Facets::For<TLabel>("")};
  auto nonEmpty = [](const std::string& facet) { return !facet.empty(); };
  TComponent owner(nullptr);
  struct Case {
    TComponent* component;
    std::optional<std::string> any;
    std::optional<std::string> nonEmpty;
  };
  for (const Case& c : std::vector<Case>{
           {new TPanel(&owner), "panel", "panel"},
           {new Strip(&owner), "panel", "panel"},
           {new TButton(&owner), "control", "control"},
           {new TLabel(&owner), "", "control"},
           {new TColorDialog(&owner), std::nullopt, std::nullopt},
       }) {
    EXPECT_EQ(Text(facets.Find(*c.component)), c.any);
    EXPECT_EQ(Text(facets.Find(*c.component, nonEmpty)), c.nonEmpty);
  }
}

TEST(ComponentClasses, AFacetOfAClassNotRegisteredIsRefused) {
  using Facets = ClassFacets<int>;
  EXPECT_NE(
      MessageOf([] { Facets facets = {Facets::For<ProgramsForm>(1)}; }).find("is not registered"),
      std::string::npos);
}

} // namespace
