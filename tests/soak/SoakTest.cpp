// Random commands on the test window, as a user might click them for hours: draw, add a pattern,
// pick a colour (confirmed or cancelled), clear, and scroll the box by hand. After every one the
// pattern stack must be whole: the list holds exactly the displays that exist, in creation order,
// the counter and the next top agree with it, every display sits at its place in the content and
// the scroll position lies within its range. After a final Clear the allocated-memory count must
// be back where it started. Run again in a shown window, every display near the view, and only
// those, must have widgets after each command's events.

#include "FormFixture.h"
#include <RodDisplay/platform/alloc/Memory.h>
#include <RodDisplay/platform/qt/Application.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

using namespace RodDisplay;

namespace {

// What the count may differ by after the last Clear: the lists of the form and the scroll box
// keep their grown capacity, the font engine its glyphs. One display left behind would hold more
// than 125 KiB in its rod's picture alone.
constexpr int64_t MemoryTolerance = 64 * 1024;

int64_t CommandCount() {
  const char* count = std::getenv("ROD_SOAK_COMMANDS");
  return count ? std::atoll(count) : 10000;
}

enum class Command { Draw, Pattern, ConfirmColour, CancelColour, Clear, ScrollByHand };

const char* Name(Command command) {
  switch (command) {
  case Command::Draw:
    return "draw";
  case Command::Pattern:
    return "pattern";
  case Command::ConfirmColour:
    return "colour";
  case Command::CancelColour:
    return "cancelled colour";
  case Command::Clear:
    return "clear";
  case Command::ScrollByHand:
    return "scroll";
  }
  return "?";
}

class SoakTest : public FormTest {
protected:
  // Patterns and the displays that exist (the form's components of that class, the scroll box's
  // children after the prototype) must be the same, in the same order.
  ::testing::AssertionResult StackIsWhole() {
    const DynArray<TDisplayPattern*>& patterns = Patterns();
    std::set<TComponent*> listed(patterns.begin(), patterns.end());
    std::set<TComponent*> existing;
    for (int32_t i = 0; i < form->ComponentCount(); ++i)
      if (dynamic_cast<TDisplayPattern*>(form->Components(i))) existing.insert(form->Components(i));
    if (listed != existing || listed.size() != static_cast<size_t>(patterns.Length()))
      return ::testing::AssertionFailure()
             << patterns.Length() << " listed, " << existing.size() << " exist";

    TScrollBox& box = *form->ScrollBox1;
    if (box.ControlCount() != patterns.Length() + 1 || box.Controls(0) != form->Panel1)
      return ::testing::AssertionFailure() << box.ControlCount() << " children in the box";
    const int32_t position = box.VertScrollBar.Position();
    int32_t top = 0;
    for (int32_t i = 0; i < patterns.Length(); ++i) {
      if (box.Controls(i + 1) != patterns[i])
        return ::testing::AssertionFailure() << "display " << i << " out of order";
      if (patterns[i]->Top() + position != top)
        return ::testing::AssertionFailure() << "display " << i << " at " << patterns[i]->Top()
                                             << " + " << position << ", not " << top;
      top += patterns[i]->Height() + 5;
    }
    if (NextTop() != top) return ::testing::AssertionFailure() << "NextTop " << NextTop();
    if (PatternCount() != patterns.Length())
      return ::testing::AssertionFailure() << "PatternCount " << PatternCount();
    if (position < 0 || position > box.VertScrollBar.MaxPosition())
      return ::testing::AssertionFailure()
             << "position " << position << " beyond 0.." << box.VertScrollBar.MaxPosition();
    return ::testing::AssertionSuccess();
  }

  // Patterns are added most often and cleared rarely, so that the stack often grows beyond the
  // visible area and scrolls.
  Command Pick() {
    const int32_t roll = std::uniform_int_distribution<int32_t>(0, 99)(random_);
    if (roll < 45) return Command::Pattern;
    if (roll < 65) return Command::Draw;
    if (roll < 75) return Command::ConfirmColour;
    if (roll < 80) return Command::CancelColour;
    if (roll < 85) return Command::Clear;
    return Command::ScrollByHand;
  }

  void Run(Command command) {
    switch (command) {
    case Command::Draw:
      form->DrawRodsBtn->Click();
      break;
    case Command::Pattern:
      form->StockDisplayBtn->Click();
      break;
    case Command::ConfirmColour:
      dialogs.Answer = std::uniform_int_distribution<TColor>(0, 0xFFFFFF)(random_);
      form->ChooseColorBtn->Click();
      break;
    case Command::CancelColour:
      dialogs.Answer.reset();
      form->ChooseColorBtn->Click();
      break;
    case Command::Clear:
      form->ClearBtn->Click();
      break;
    case Command::ScrollByHand: {
      TScrollBox::TScrollBar& bar = form->ScrollBox1->VertScrollBar;
      // Beyond both ends too: the bar clamps.
      bar.SetPosition(
          std::uniform_int_distribution<int32_t>(-200, bar.MaxPosition() + 200)(random_));
      break;
    }
    }
  }

  std::mt19937 random_{20261222};
};

// The same on the Qt backend, in a shown window whose events run after every command: the
// displays within one visible height of the view, and only they, must have widgets then.
class ShownSoakTest : public SoakTest {
protected:
  void SetUp() override {
    Application().Initialize();
    SoakTest::SetUp();
    form->Show();
    Application().ProcessMessages();
  }

  ::testing::AssertionResult WidgetsFollowTheView() {
    const TScrollBox& box = *form->ScrollBox1;
    const int32_t height = box.ClientHeight();
    for (int32_t i = 0; i < box.ControlCount(); ++i) {
      const TControl* child = box.Controls(i);
      const bool near = child->Top() < 2 * height && child->Top() + child->Height() > -height;
      if ((child->Peer() != nullptr) != near)
        return ::testing::AssertionFailure() << "child " << i << " at " << child->Top()
                                             << (near ? " has no" : " has a") << " widget";
    }
    return ::testing::AssertionSuccess();
  }
};

} // namespace

TEST_F(SoakTest, RandomCommandsKeepThePatternStackWholeAndFreeWhatTheyHeld) {
  // The first display fills caches (fonts, glyphs) that stay for good; the first draw gives the
  // two stand-alone rods the pictures they keep.
  AddPattern();
  form->DrawRodsBtn->Click();
  form->ClearBtn->Click();
  const int64_t before = AllocMemSize();

  const int64_t commands = CommandCount();
  TColor swatch = form->Panel2->Color();
  for (int64_t k = 0; k < commands; ++k) {
    const Command command = Pick();
    Run(command);
    if (command == Command::ConfirmColour) swatch = *dialogs.Answer;
    ASSERT_TRUE(StackIsWhole()) << "after command " << k << ", " << Name(command);
    ASSERT_EQ(form->Panel2->Color(), swatch) << "after command " << k << ", " << Name(command);
  }

  form->ClearBtn->Click();
  ASSERT_TRUE(StackIsWhole());
  const int64_t after = AllocMemSize();
  EXPECT_LE(std::llabs(after - before), MemoryTolerance)
      << "before " << before << ", after " << after;
}

TEST_F(ShownSoakTest, RandomCommandsInTheShownWindowKeepWidgetsOnlyNearTheView) {
  const int64_t commands = CommandCount() / 5;
  for (int64_t k = 0; k < commands; ++k) {
    const Command command = Pick();
    Run(command);
    Application().ProcessMessages();
    ASSERT_TRUE(StackIsWhole()) << "after command " << k << ", " << Name(command);
    ASSERT_TRUE(WidgetsFollowTheView()) << "after command " << k << ", " << Name(command);
  }
}
