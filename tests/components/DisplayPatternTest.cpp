/*
 * Builds pattern displays from prototype panels of varying make-up and checks which parts are
 * copied, what remains when construction fails, and how ShowPattern fills the copies.
 * PrototypeFixture supplies an owner, a box and a hidden prototype, and installs a scripted dialog
 * service so that the missing-part message lands in a list. A table of cases drives the
 * classification test; the other tests build their own fixtures. Construction only makes the
 * labels and the rod, and a display has a rod picture only once ShowPattern has run. The displays
 * belong to the fixture's owner, so most tests never delete them.
 */
#include "RodFixture.h"
#include "support/ErrorMessage.h"
#include "support/PrototypePanel.h"
#include "support/ScopedServices.h"
#include "support/ScriptedDialogs.h"
#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Dialogs.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace RodDisplay;

namespace {

// The text is compared exactly, two blanks before "the other" included. It is expected whenever
// the image or either label is lacking, so it does not say which one.
const std::string MissingPartMessage =
    "TPatternDisplay creation failed: Prototype panel must contain a TImage and 2 TLabel "
    "controls, one with caption or name beginning with \"P\"  the other with \"N\"";

using Kind = PartKind;

// A prototype panel in a box, its parts stacked 20 pixels apart.
struct PrototypeFixture {
  // MakePrototypePanel uses owner and box, so both must be declared ahead of prototype: members
  // are initialised in declaration order, whatever the order written here.
  explicit PrototypeFixture(const std::vector<PrototypePart>& parts)
      : prototype(MakePrototypePanel(*owner, *box, {3, 4, 516, 125}, parts)) {
    box->SetBounds(0, 0, 600, 400);
    // Neither setting is left at chance: the unusual colour shows up again in the display and as
    // its rod's background, while the hidden state must not be copied, as the display has to be
    // visible.
    prototype->SetColor(0x123456);
    prototype->SetVisible(false);
  }

  // A snapshot of pointers: comparing two of them shows that the same children remain in the same
  // order, not that their properties are unchanged.
  std::vector<TControl*> PrototypeChildren() const {
    std::vector<TControl*> children;
    for (int32_t i = 0; i < prototype->ControlCount(); ++i)
      children.push_back(prototype->Controls(i));
    return children;
  }

  // dialogs comes before installed, which is built from it, and owner comes after both.
  // Destruction runs in reverse, so the components go while the scripted service is still in
  // place.
  ScriptedDialogs dialogs;
  ScopedDialogService installed{dialogs};
  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  // A raw pointer because the owner destroys it, as it does the prototype.
  TPanel* box = new TPanel(owner.get());
  TPanel* prototype;
};

// Counts direct children that are a T or derived from it; the comparison adds 1 or 0.
template <typename T> int32_t CountOf(const TWinControl& parent) {
  int32_t count = 0;
  for (int32_t i = 0; i < parent.ControlCount(); ++i)
    count += dynamic_cast<T*>(parent.Controls(i)) != nullptr;
  return count;
}

// One prototype and what a display made from it must hold. The title becomes part of the test's
// name, so it has to be unique and made of letters, digits or underscores.
struct ClassifyCase {
  std::string title;
  std::vector<PrototypePart> parts;
  int patternFrom; // index into parts of the label the pattern label copies; -1 none
  int numberFrom;
  bool rod;
  // Every label copied, which can be more than the two that PatternLabel and NumberLabel point to:
  // two pattern labels and one number label give 3.
  int32_t labels;
  bool message;
};

class PatternClassification : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(PatternClassification, CopiesTheRecognisedPartsAndLeavesThePrototypeAlone) {
  const ClassifyCase& c = GetParam();
  PrototypeFixture f(c.parts);
  const auto before = f.PrototypeChildren();
  const int32_t ownedBefore = f.owner->ComponentCount();

  auto* display = new TDisplayPattern(f.prototype);

  EXPECT_EQ(display->Owner(), f.owner.get());
  EXPECT_EQ(display->Parent(), f.box);
  EXPECT_EQ(display->BoundsRect(), f.prototype->BoundsRect());
  EXPECT_EQ(display->Color(), 0x123456u);
  EXPECT_TRUE(display->Visible());
  // Each label takes its model's whole box, 100 x 15 at x 24, the models 20 pixels apart: an
  // empty caption must not size it down before ShowPattern.
  auto expectAtModel = [](const TLabel* label, int from) {
    // ASSERT inside a lambda returns from the lambda only, so the test goes on to its later
    // checks. The index is -1 exactly when no label is expected.
    ASSERT_EQ(label != nullptr, from >= 0);
    if (label) {
      // The part at index 0 sits at 20, so in the stored layout Label4 at index 1 is at 40 and
      // Label5 at index 2 is at 60.
      const int32_t top = 20 * (from + 1);
      EXPECT_EQ(label->BoundsRect(), (TRect{24, top, 124, top + 15}));
    }
  };
  expectAtModel(display->PatternLabel, c.patternFrom);
  expectAtModel(display->NumberLabel, c.numberFrom);
  ASSERT_EQ(display->Rod != nullptr, c.rod);
  if (display->Rod) {
    EXPECT_EQ(display->Rod->Parent(), display);
    EXPECT_EQ(display->Rod->RodColor, clSilver);
    EXPECT_EQ(display->Rod->BackColor, 0x123456u);
    EXPECT_EQ(display->Rod->Picture(), nullptr);
  }
  EXPECT_EQ(CountOf<TLabel>(*display), c.labels);
  EXPECT_EQ(CountOf<tRod>(*display), c.rod ? 1 : 0);
  // The total shows that nothing of another kind was copied: the prototype with a button and a
  // nested panel has five parts, yet its display has 2 labels + 1 rod = 3 children.
  EXPECT_EQ(display->ControlCount(), c.labels + (c.rod ? 1 : 0));
  EXPECT_EQ(f.dialogs.Messages,
            c.message ? std::vector<std::string>{MissingPartMessage} : std::vector<std::string>{});

  EXPECT_EQ(f.PrototypeChildren(), before);
  EXPECT_FALSE(f.prototype->Visible());
  // Destroying the display takes its labels and rod, extra copies included, with it.
  delete display;
  EXPECT_EQ(f.owner->ComponentCount(), ownedBefore);
}

// Together the rows fix the matching rule. A label counts as the pattern label if its caption or
// name begins with "P", and only otherwise is "N" tried, so the caption "Number" under the name
// "Plabel" still makes a pattern label. Case matters: "pattern" matches nothing and gets no copy.
// When two labels match, both are copied and the pointer ends on the later one.
INSTANTIATE_TEST_SUITE_P(Prototypes, PatternClassification,
                         ::testing::Values(ClassifyCase{"Stored",
                                                        {{Kind::Image, "Image3", ""},
                                                         {Kind::Label, "Label4", "Pattern # 1"},
                                                         {Kind::Label, "Label5", "Number to cut"}},
                                                        1,
                                                        2,
                                                        true,
                                                        2,
                                                        false},
                                           ClassifyCase{"ByNames",
                                                        {{Kind::Label, "Pname", "Alpha"},
                                                         {Kind::Label, "Nname", "Beta"},
                                                         {Kind::Image, "Image3", ""}},
                                                        0,
                                                        1,
                                                        true,
                                                        2,
                                                        false},
                                           ClassifyCase{"LowerCaseMatchesNothing",
                                                        {{Kind::Image, "Image3", ""},
                                                         {Kind::Label, "Label4", "pattern"},
                                                         {Kind::Label, "Label5", "Number to cut"}},
                                                        -1,
                                                        2,
                                                        true,
                                                        1,
                                                        true},
                                           ClassifyCase{"CaptionNButNamePIsThePatternLabel",
                                                        {{Kind::Image, "Image3", ""},
                                                         {Kind::Label, "Plabel", "Number"},
                                                         {Kind::Label, "Label5", "Number to cut"}},
                                                        1,
                                                        2,
                                                        true,
                                                        2,
                                                        false},
                                           ClassifyCase{"TwoPatternLabelsTheLaterWins",
                                                        {{Kind::Image, "Image3", ""},
                                                         {Kind::Label, "Label4", "Pattern a"},
                                                         {Kind::Label, "Label6", "Pattern b"},
                                                         {Kind::Label, "Label5", "Number to cut"}},
                                                        2,
                                                        3,
                                                        true,
                                                        3,
                                                        false},
                                           ClassifyCase{"LabelsOnly",
                                                        {{Kind::Label, "Label4", "Pattern"},
                                                         {Kind::Label, "Label5", "Number"}},
                                                        0,
                                                        1,
                                                        false,
                                                        2,
                                                        true},
                                           ClassifyCase{"Empty", {}, -1, -1, false, 0, true},
                                           ClassifyCase{"ButtonsAndNestedPanelsAreNotCopied",
                                                        {{Kind::Button, "Pbutton", "Press"},
                                                         {Kind::Panel, "Ppanel", "Panel"},
                                                         {Kind::Image, "Image3", ""},
                                                         {Kind::Label, "Label4", "Pattern # 1"},
                                                         {Kind::Label, "Label5", "Number to cut"}},
                                                        3,
                                                        4,
                                                        true,
                                                        2,
                                                        false},
                                           ClassifyCase{"AnEmptyNameIsNotReadWhenTheCaptionDecides",
                                                        {{Kind::Image, "Image3", ""},
                                                         {Kind::Label, "", "Pattern # 1"},
                                                         {Kind::Label, "Label5", "Number to cut"}},
                                                        1,
                                                        2,
                                                        true,
                                                        2,
                                                        false}),
                         [](const auto& info) { return info.param.title; });

// The first letter of an empty string cannot be read, and the order of the tests decides whether
// it is. The caption is read first, so an empty one fails at once. With the caption "Number to
// cut" the "P" test goes on to the empty name and fails, although "N" would have matched; with
// "Pattern # 1", as in the table above, the name is never reached.
TEST(PatternDisplay, AnEmptyCaptionOrNameReachedByATestIsARangeErrorThatLeavesNothing) {
  const std::vector<std::vector<PrototypePart>> prototypes = {
      {{Kind::Image, "Image3", ""}, {Kind::Label, "Label4", ""}},
      {{Kind::Image, "Image3", ""}, {Kind::Label, "", "Number to cut"}},
  };
  for (const auto& parts : prototypes) {
    PrototypeFixture f(parts);
    const auto before = f.PrototypeChildren();
    const int32_t ownedBefore = f.owner->ComponentCount();
    try {
      // When a constructor throws, new frees the memory itself, so there is no pointer to clean
      // up.
      new TDisplayPattern(f.prototype);
      ADD_FAILURE() << "no error";
    } catch (const ERangeError& error) {
      EXPECT_EQ(error.Message(), "Range check error");
    }
    EXPECT_EQ(f.owner->ComponentCount(), ownedBefore);
    // The one control left is the prototype; the half-made display must have taken itself out of
    // the box.
    EXPECT_EQ(f.box->ControlCount(), 1);
    EXPECT_EQ(f.PrototypeChildren(), before);
    // The exception comes ahead of the missing-part message, even though the first prototype has
    // no usable label.
    EXPECT_TRUE(f.dialogs.Messages.empty());
  }
}

// A part whose edges leave 32 bits fails construction like an empty caption: nothing made so
// far stays, not even the copy whose bounds could not be formed.
TEST(PatternDisplay, APartBeyond32BitsIsAnOverflowThatLeavesNothing) {
  for (const Kind kind : {Kind::Label, Kind::Image}) {
    PrototypeFixture f({{Kind::Label, "Label5", "Number to cut"}, {kind, "Label4", "Pattern"}});
    // Controls(1) is the second part. Its right edge would be 1 + 2147483647 = 2147483648, one
    // more than 32 signed bits hold; with a left edge of 0 it would still fit.
    f.prototype->Controls(1)->SetBounds(1, 0, INT32_MAX, 13);
    const auto before = f.PrototypeChildren();
    const int32_t ownedBefore = f.owner->ComponentCount();
    // MessageOf returns the exception's message, or "no error" if nothing is thrown.
    EXPECT_EQ(MessageOf([&] { new TDisplayPattern(f.prototype); }), "Integer overflow");
    EXPECT_EQ(f.owner->ComponentCount(), ownedBefore);
    EXPECT_EQ(f.box->ControlCount(), 1);
    EXPECT_EQ(f.PrototypeChildren(), before);
  }
}

TEST(PatternDisplay, ShowPatternSetsBothCaptionsAndDrawsTheRod) {
  PrototypeFixture f({{Kind::Image, "Image3", ""},
                      {Kind::Label, "Label4", "Pattern # 1"},
                      {Kind::Label, "Label5", "Number to cut"}});
  auto* display = new TDisplayPattern(f.prototype);
  display->ShowPattern(TRodLengths{3, 5, 9}, "Pattern 0", "Cut 12 of these");
  EXPECT_EQ(display->PatternLabel->Caption(), "Pattern 0");
  EXPECT_EQ(display->NumberLabel->Caption(), "Cut 12 of these");
  // Once it has a caption, the label shrinks from its model's 100 x 15 box to the measured text,
  // keeping its top-left corner at 24, 60. The size is measured with the display's font, so the
  // test does not depend on which face is installed.
  TSize text = Fonts().Measure(display->Font(), "Cut 12 of these");
  EXPECT_EQ(display->NumberLabel->BoundsRect(), (TRect{24, 60, 24 + text.Width, 60 + text.Height}));
  ASSERT_NE(display->Rod->Picture(), nullptr);
  EXPECT_EQ(display->Rod->Picture()->PixelColor(50, display->Rod->RodTop + 5), clSilver);

  display->ShowPattern(TRodLengths{4}, "Pattern 1", "Cut 0 of these");
  EXPECT_EQ(display->PatternLabel->Caption(), "Pattern 1");
  // One piece gives one cut position, so the second call replaces the first call's three pieces
  // instead of adding to them, and the child count below shows that the same three controls are
  // reused.
  EXPECT_EQ(display->Rod->CutX.Length(), 1);
  EXPECT_EQ(display->ControlCount(), 3);
}

// The name is the pattern label's caption. The description joins the number label's caption to the
// rod's own account of its pieces, here 3 + 5 + 9 = 17, so it follows what the rod last laid out
// and not what was last asked for.
TEST(PatternDisplay, IsNamedByItsPatternAndDescribedByItsNumberAndPieces) {
  PrototypeFixture f({{Kind::Image, "Image3", ""},
                      {Kind::Label, "Label4", "Pattern # 1"},
                      {Kind::Label, "Label5", "Number to cut"}});
  auto* display = new TDisplayPattern(f.prototype);
  EXPECT_EQ(display->AccessibleName(), "");
  display->ShowPattern(TRodLengths{3, 5, 9}, "Pattern 0", "Cut 12 of these");
  EXPECT_EQ(display->AccessibleName(), "Pattern 0");
  EXPECT_EQ(display->AccessibleDescription(), "Cut 12 of these; 3 pieces: 3, 5, 9; total 17");
  // A layout that fails leaves the new captions showing beside the old rod, and says so.
  EXPECT_ANY_THROW(display->ShowPattern(TRodLengths{}, "Pattern 1", "Cut 4 of these"));
  EXPECT_EQ(display->AccessibleName(), "Pattern 1");
  EXPECT_EQ(display->AccessibleDescription(), "Cut 4 of these; 3 pieces: 3, 5, 9; total 17");
}

// PatternLabel and Rod stay null when the prototype lacks them, and callers must expect that. The
// description then leaves out the rod's half together with its separator.
TEST(PatternDisplay, ShowPatternTouchesNoMissingPart) {
  PrototypeFixture f({{Kind::Label, "Label5", "Number to cut"}});
  auto* display = new TDisplayPattern(f.prototype);
  display->ShowPattern(TRodLengths{3, 5}, "Pattern 0", "Cut 1 of these");
  EXPECT_EQ(display->NumberLabel->Caption(), "Cut 1 of these");
  EXPECT_EQ(display->PatternLabel, nullptr);
  EXPECT_EQ(display->Rod, nullptr);
  EXPECT_EQ(display->AccessibleName(), "");
  EXPECT_EQ(display->AccessibleDescription(), "Cut 1 of these");
}

TEST(PatternDisplay, MessageIsTheFullText) {
  PrototypeFixture f({});
  new TDisplayPattern(f.prototype);
  // All three parts are missing here, yet there is a single message for the whole panel, not one
  // for each part.
  ASSERT_EQ(f.dialogs.Messages.size(), 1u);
  EXPECT_EQ(f.dialogs.Messages[0], MissingPartMessage);
}

// A Qt program that installed no dialog service sees the message in Qt's message box, and the
// display is made all the same.
TEST(PatternDisplay, WithoutADialogServiceShowsTheMessageInAMessageBox) {
  PrototypeFixture f({});
  // Replaces the scripted service that the fixture installed, so the message cannot land in its
  // list.
  SetDialogService(nullptr);
  QString shown;
  QTimer closer;
  // The message box is modal and holds up the constructor until it is closed, so the answer must
  // come from a timer started beforehand, which fires inside the box's own event loop. The timer
  // repeats: while no message box is active the callback just returns and tries again. The text is
  // read before accept() closes the box.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = box->text();
    box->accept();
  });
  closer.start(0);
  TDisplayPattern* display = nullptr;
  EXPECT_EQ(MessageOf([&] { display = new TDisplayPattern(f.prototype); }), "no error");
  EXPECT_EQ(shown.toStdString(), MissingPartMessage);
  EXPECT_NE(display, nullptr);
}

} // namespace
