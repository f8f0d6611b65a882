// The test window as a screen reader reads it in-process: the tree of accessible interfaces from
// the window down, each with its role, name, description and actions.

#include "ShownWindow.h"
#include <RodDisplay/components/RodPieces.h>
#include <RodDisplay/platform/qtdraw/QtConvert.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <string>
#include <vector>

namespace {

std::string Text(QAccessibleInterface* node, QAccessible::Text which) {
  return FromQString(node->text(which));
}

// Every interface below `node` with the role (and the name, unless empty), depth first.
void Find(QAccessibleInterface* node, QAccessible::Role role, const std::string& name,
          std::vector<QAccessibleInterface*>& found) {
  // The node passed in is not tested itself, and a child that matches is still searched, so nested
  // matches are found as well.
  for (int i = 0; i < node->childCount(); ++i) {
    QAccessibleInterface* child = node->child(i);
    if (child->role() == role && (name.empty() || Text(child, QAccessible::Name) == name))
      found.push_back(child);
    Find(child, role, name, found);
  }
}

class AccessibleTree : public ShownWindow {
protected:
  QAccessibleInterface* Root() {
    return QAccessible::queryAccessibleInterface(WidgetOf(form.get()));
  }
  // Qt keeps one interface per object and returns it on each query; the pointer comparisons in the
  // tests rest on that.
  QAccessibleInterface* Of(const TControl* control) {
    return QAccessible::queryAccessibleInterface(WidgetOf(control));
  }
  // Walks the tree afresh on each call. A list taken before a command does not include the
  // displays that the command makes, so search again after a Press.
  std::vector<QAccessibleInterface*> FindAll(QAccessible::Role role, const std::string& name = "") {
    std::vector<QAccessibleInterface*> found;
    Find(Root(), role, name, found);
    return found;
  }
  // Presses a button as a screen reader does, through its accessible action, and lets the
  // button show its press before it clicks.
  void Press(const TButton* button) {
    // A failed ASSERT here leaves only Press, not the test that called it.
    QAccessibleActionInterface* actions = Of(button)->actionInterface();
    ASSERT_NE(actions, nullptr);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QElapsedTimer clock;
    clock.start();
    // The click comes after the press, out of the event loop, so events have to be processed
    // before a test looks at the result. The loop runs its full 300 ms even when the click came
    // sooner.
    while (clock.elapsed() < 300)
      QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
};

TEST_F(AccessibleTree, TheWindowIsNamedByItsCaption) {
  EXPECT_EQ(Root()->role(), QAccessible::Window);
  EXPECT_EQ(Text(Root(), QAccessible::Name), "Test TRod and TDisplayPattern components");
}

TEST_F(AccessibleTree, RodsAreGraphicsDescribedByTheirPiecesOnceTheDrawCommandHasRun) {
  // The window opens with both rods in the tree but without pieces, hence the empty descriptions.
  std::vector<QAccessibleInterface*> rods = FindAll(QAccessible::Graphic, "Rod");
  ASSERT_EQ(rods.size(), 2u);
  for (QAccessibleInterface* rod : rods)
    EXPECT_EQ(Text(rod, QAccessible::Description), "");

  Press(form->DrawRodsBtn);
  // The lengths are random, so only the form is matched: four numbers with commas and a last one
  // make five, as in "5 pieces: 3, 5, 8, 12, 19; total 47". The exact text is compared for the
  // first rod below.
  const QRegularExpression five("^5 pieces: (\\d+, ){4}\\d+; total \\d+$");
  const QRegularExpression four("^4 pieces: (\\d+, ){3}\\d+; total \\d+$");
  const std::string rod1 = Text(Of(TForm1Probe::Rod1(*form)), QAccessible::Description);
  const std::string rod2 = Text(Of(TForm1Probe::Rod2(*form)), QAccessible::Description);
  EXPECT_TRUE(five.match(ToQString(rod1)).hasMatch()) << rod1;
  EXPECT_TRUE(four.match(ToQString(rod2)).hasMatch()) << rod2;
  EXPECT_EQ(rod1, DescribePieces(TForm1Probe::Rod1(*form)->PieceLengths));
  // The tree holds the same interfaces that a direct query gives.
  rods = FindAll(QAccessible::Graphic, "Rod");
  ASSERT_EQ(rods.size(), 2u);
  // The order of the two rods in the tree is left open, so either entry may be the first rod.
  EXPECT_TRUE(rods[0] == Of(TForm1Probe::Rod1(*form)) || rods[1] == Of(TForm1Probe::Rod1(*form)));
}

TEST_F(AccessibleTree, ANewDisplayIsAGroupingOfItsCaptionsAndRod) {
  // Captions count from 0, so the second press makes "Pattern 1", which is also index 1 in the
  // form's list. Before any press not even "Pattern 0" may exist.
  EXPECT_TRUE(FindAll(QAccessible::Grouping, "Pattern 0").empty());
  Press(form->StockDisplayBtn);
  Press(form->StockDisplayBtn);
  std::vector<QAccessibleInterface*> displays = FindAll(QAccessible::Grouping, "Pattern 1");
  ASSERT_EQ(displays.size(), 1u);
  QAccessibleInterface* display = displays[0];
  const TDisplayPattern* model = TForm1Probe::Patterns(*form)[1];
  const std::string number = model->NumberLabel->Caption();
  const std::string pieces = DescribePieces(model->Rod->PieceLengths);
  // The number is drawn at random, so its caption is checked for form only and then used as the
  // expected text.
  EXPECT_TRUE(QRegularExpression("^Cut \\d+ of these$").match(ToQString(number)).hasMatch());
  EXPECT_EQ(Text(display, QAccessible::Description), number + "; " + pieces);

  std::vector<std::string> parts;
  for (int i = 0; i < display->childCount(); ++i)
    parts.push_back(Text(display->child(i), QAccessible::Name));
  // In reading order: the caption above the rod, the number below it.
  EXPECT_EQ(parts, (std::vector<std::string>{"Pattern 1", "Rod", number}));
  EXPECT_EQ(display->child(0)->role(), QAccessible::StaticText);
  EXPECT_EQ(display->child(1)->role(), QAccessible::Graphic);
  EXPECT_EQ(Text(display->child(1), QAccessible::Description), pieces);
  // Checks the links upwards as well: a client that starts at a child must find its parent and its
  // own place there.
  EXPECT_EQ(display->indexOfChild(display->child(2)), 2);
  EXPECT_EQ(display->child(2)->parent(), display);
}

// That a client is told of the change is seen by the AT-SPI client test: Qt sends accessibility
// events only while a client listens, which no client does in-process.
TEST_F(AccessibleTree, LabelsReadTheirCaptionsAndTheReadOutFollowsItsChange) {
  EXPECT_EQ(Text(Of(form->Label1), QAccessible::Name), form->Label1->Caption());
  EXPECT_EQ(Of(form->Label2)->role(), QAccessible::StaticText);
  // Copied as a string before the press, so that it still holds the old caption afterwards.
  const std::string before = Text(Of(form->Label2), QAccessible::Name);
  EXPECT_EQ(before, form->Label2->Caption());
  Press(form->StockDisplayBtn);
  EXPECT_TRUE(form->Label2->Caption().starts_with("Allocated memory: "));
  EXPECT_NE(form->Label2->Caption(), before);
  EXPECT_EQ(Text(Of(form->Label2), QAccessible::Name), form->Label2->Caption());
}

TEST_F(AccessibleTree, LabelsOfferTheirCaptionAsTextWithTheScreenPlaceOfEachCharacter) {
  // Comes before the offsets are taken, since they are computed from the captions as they stand
  // after the command.
  Press(form->DrawRodsBtn);
  struct Case {
    const TLabel* label;
    std::vector<int> offsets;
  };
  // Offsets are counted in bytes of the std::string but used as Qt character positions; the two
  // agree only while the captions are plain ASCII.
  const int lastOfReadOut = static_cast<int>(form->Label2->Caption().size()) - 1;
  // Label1 wraps onto two lines in its box; "scroll" is on the second.
  const int onSecondLine = static_cast<int>(form->Label1->Caption().find("scroll"));
  for (const Case& c :
       {Case{form->Label2, {0, 5, lastOfReadOut}}, Case{form->Label1, {0, 5, onSecondLine}}}) {
    QAccessibleTextInterface* text = Of(c.label)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), ToQString(c.label->Caption()));
    const QRect box(WidgetOf(c.label)->mapToGlobal(QPoint(0, 0)), WidgetOf(c.label)->size());
    for (int offset : c.offsets) {
      // A round trip: the centre of the rectangle reported for a character has to lead back to the
      // same offset, and the rectangle has to lie inside the label on the screen.
      const QRect place = text->characterRect(offset);
      EXPECT_TRUE(box.contains(place)) << offset;
      EXPECT_EQ(text->offsetAtPoint(place.center()), offset) << offset;
    }
    // QRect's bottomRight is the last pixel inside: a box 100 wide from x = 0 ends at 99. One step
    // further on both axes is therefore the nearest diagonal point outside, where no character may
    // be reported.
    EXPECT_EQ(text->offsetAtPoint(box.bottomRight() + QPoint(1, 1)), -1);
  }
  QAccessibleTextInterface* wrapped = Of(form->Label1)->textInterface();
  // The top must lie below the first line's bottom, so the two lines may not share a pixel row.
  EXPECT_GT(wrapped->characterRect(onSecondLine).top(), wrapped->characterRect(0).bottom());
}

TEST_F(AccessibleTree, TheMemoIsNamedAndReadsItsText) {
  QAccessibleInterface* memo = Of(form->Memo1);
  EXPECT_EQ(memo->role(), QAccessible::EditableText);
  EXPECT_EQ(Text(memo, QAccessible::Name), "About this program");
  QAccessibleTextInterface* text = memo->textInterface();
  ASSERT_NE(text, nullptr);
  const std::string all = FromQString(text->text(0, text->characterCount()));
  EXPECT_TRUE(all.starts_with("This is a test program for displays to be\nused in an upcoming"));
  // The last line holds a single space, so the text ends with a line break and that space.
  EXPECT_TRUE(all.ends_with("actual problem.\n ")) << all;
}

TEST_F(AccessibleTree, TheCreditLineIsAFocusableLinkThatItsPressActionFollows) {
  int clicks = 0;
  // Assigning OnClick replaces any handler set before, so following the link does nothing here but
  // count.
  form->StaticText1->OnClick = [&](TObject*) { ++clicks; };
  QAccessibleInterface* link = Of(form->StaticText1);
  EXPECT_EQ(link->role(), QAccessible::Link);
  EXPECT_EQ(Text(link, QAccessible::Name), form->StaticText1->Caption());
  EXPECT_TRUE(link->state().focusable);
  QAccessibleActionInterface* actions = link->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  // No events are processed before the count is checked, so the link has to click within this
  // call, unlike the buttons that Press waits for.
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 1);
}

} // namespace
