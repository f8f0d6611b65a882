// The application object: the top-level error handler and the message loop's end.

#include "support/ScopedServices.h"
#include "support/ScriptedDialogs.h"

#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace RodDisplay;

namespace {

// Runs throwing actions through the application object and checks that each failure ends as a
// recorded error box or, while a form is being built, as an exit code. Errors enter through
// Dispatch directly or through clicks on real Qt buttons, and the tests read the boxes back from
// the scripted dialogs. The click tests press twice to show that the first failure leaves the
// handler and the window working. The last test runs the message loop and closes the main window
// from inside it.
class ApplicationTest : public ::testing::Test {
protected:
  // The backend installs its own dialogs, which the scripted ones replace.
  ApplicationTest() {
    Application().Initialize();
    installed.emplace(dialogs);
  }

  ScriptedDialogs dialogs;
  // Optional because a plain member would be built before the constructor body, and so before
  // Initialize puts in the backend's dialogs. Declared after dialogs, it is destroyed before them.
  std::optional<ScopedDialogService> installed;
};

// The last byte decides, compared as an unsigned value. The accented letter ends in 0xA9, which is
// 169 unsigned but -87 as a signed char; that would sort before '.' and leave the text without its
// stop.
TEST_F(ApplicationTest, ErrorBoxAppendsAFullStopAfterCharactersThatSortAfterIt) {
  struct Case {
    std::string message;
    std::string shown;
  };
  const Case cases[] = {
      {"Range check error", "Range check error."},
      {"Value 5", "Value 5."},            // '5' sorts after '.'
      {"Stop!", "Stop!"},                 // '!' sorts before it
      {"Done.", "Done."},                 // no second full stop
      {"(in brackets)", "(in brackets)"}, // ')' sorts before it
      {"dash-", "dash-"},
      {"slash/", "slash/."}, // '/' is the first character after '.'
      {"", ""},
      {"caf\xC3\xA9", "caf\xC3\xA9."}, // the last byte of a multi-byte character sorts high
  };
  for (const Case& c : cases) {
    dialogs.Errors.clear();
    Application().Dispatch([&] { throw Exception(c.message); });
    ASSERT_EQ(dialogs.Errors.size(), 1u) << c.message;
    EXPECT_EQ(dialogs.Errors[0], (ScriptedDialogs::Box{"Test rods", c.shown})) << c.message;
  }
}

// A form whose stored layout is malformed.
class BrokenForm : public TForm {
public:
  // Throws once a child exists. The TForm part is complete by then, so unwinding runs its
  // destructor, but not BrokenForm's.
  explicit BrokenForm(TComponent* owner) : TForm(owner) {
    new TButton(this);
    throw Exception("Layout line 3: unknown class 'TEdit'");
  }
};

// EXPECT_EXIT runs the block in a child process, so the exit does not end the test run, and looks
// for the message in that process's standard error.
TEST_F(ApplicationTest, AFormThatCannotBeBuiltEndsTheStartUpWithItsMessage) {
  EXPECT_EXIT(
      {
        BrokenForm* form = nullptr;
        Application().CreateForm(form);
      },
      ::testing::ExitedWithCode(1), "Layout line 3: unknown class 'TEdit'");
}

TEST_F(ApplicationTest, DispatchCatchesEveryStandardErrorAndRunsCleanActionsSilently) {
  Application().Dispatch([] { throw std::out_of_range("vector"); });
  Application().Dispatch([] { throw EIntOverflow(); });
  Application().Dispatch([] { throw std::bad_alloc(); });
  bool ran = false;
  Application().Dispatch([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_EQ(dialogs.Errors, (std::vector<ScriptedDialogs::Box>{{"Test rods", "vector."},
                                                               {"Test rods", "Integer overflow."},
                                                               {"Test rods", "Out of memory."}}));
}

// The sanitizers' allocator ends the program on an impossible size instead of raising.
#if !defined(__SANITIZE_ADDRESS__)
TEST_F(ApplicationTest, AClickWhoseAllocationFailsReportsOutOfMemoryAndTheWindowGoesOn) {
  TForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  // A quarter of the range stays below the vector's own length limit, so the failure is bad_alloc
  // from the allocator, not length_error from the vector. Volatile keeps the compiler from
  // reasoning about the size in advance.
  volatile size_t size = SIZE_MAX / 4;
  button->OnClick = [&](TObject*) { std::vector<char> block(size); };
  form.Show();
  auto* widget = static_cast<QPushButton*>(QtPeer::Of(button)->Widget());

  widget->click();
  widget->click();
  Application().ProcessMessages();
  EXPECT_EQ(dialogs.Errors,
            (std::vector<ScriptedDialogs::Box>(2, {"Test rods", "Out of memory."})));
  EXPECT_TRUE(QtPeer::Of(&form)->Widget()->isVisible());
}
#endif

TEST_F(ApplicationTest, AClickThatNeedsAPictureAboveTheLimitReportsItsSizeAndTheWindowGoesOn) {
  TForm form(nullptr);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  // Setting the bounds raises nothing; the picture is made when Canvas asks for it. The product is
  // 10000000000 pixels, which does not even fit in 32 bits.
  image->SetBounds(0, 0, 100000, 100000);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  button->OnClick = [&](TObject*) { image->Canvas(); };
  form.Show();
  auto* widget = static_cast<QPushButton*>(QtPeer::Of(button)->Widget());

  widget->click();
  widget->click();
  Application().ProcessMessages();
  EXPECT_EQ(dialogs.Errors,
            (std::vector<ScriptedDialogs::Box>(
                2, {"Test rods", "Picture too large: 100000 x 100000 pixels, more than the "
                                 "268435456 a picture may hold."})));
  // A refused picture leaves none behind, so the second click takes the same path and reports
  // again.
  EXPECT_EQ(image->Picture(), nullptr);
  EXPECT_TRUE(QtPeer::Of(&form)->Widget()->isVisible());
}

TEST_F(ApplicationTest, AHandlerThatRaisesLeavesTheWindowRunning) {
  TForm form(nullptr);
  auto* button = new TButton(&form);
  button->SetParent(&form);
  int clicks = 0;
  button->OnClick = [&](TObject*) {
    ++clicks;
    throw ERangeError();
  };
  form.Show();
  auto* widget = static_cast<QPushButton*>(QtPeer::Of(button)->Widget());

  widget->click();
  widget->click();
  Application().ProcessMessages();
  EXPECT_EQ(clicks, 2) << "the second click is handled too";
  EXPECT_EQ(dialogs.Errors.size(), 2u);
  EXPECT_EQ(dialogs.Errors[0].Text, "Range check error.");
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(QtPeer::Of(&form)->Widget()->isVisible());
}

TEST_F(ApplicationTest, ClosingTheMainWindowEndsRunAndDestroysTheForm) {
  TForm* form = nullptr;
  Application().CreateForm(form);
  ASSERT_EQ(Application().MainForm(), form);
  auto* button = new TButton(form);
  button->SetParent(form);
  bool closedAfterClick = false;
  button->OnClick = [&](TObject*) { closedAfterClick = true; };

  // A zero timer fires once the loop runs, so this block acts while Run is blocking. The click
  // must precede the close, which ends the loop.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(QtPeer::Of(form)->Widget()->isVisible()) << "Run shows the main window";
    static_cast<QPushButton*>(QtPeer::Of(button)->Widget())->click();
    QtPeer::Of(form)->Widget()->close();
  });
  Application().Run();

  EXPECT_TRUE(closedAfterClick);
  // The form is destroyed by now, so the local pointers must not be followed; the application is
  // asked instead.
  EXPECT_EQ(Application().MainForm(), nullptr);
  EXPECT_EQ(Application().ComponentCount(), 0) << "the form went with the loop";
}

} // namespace
