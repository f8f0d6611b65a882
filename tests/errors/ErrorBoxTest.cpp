// Every run-time error raised by a click travels to the application's top-level handler, which
// shows its message in the error box, and the window goes on working. The clicks go through the
// buttons' widgets, as a user's do, on the real widget set.
//
// The rod's four errors come from a small test window laid out from its own stored layout, whose
// buttons load and draw a rod as the commands do, each with lengths that make LoadLengths fail in
// its own way. The test window of the program then overflows its own counters and its scroll
// box's range.

#include "FormProbe.h"
#include "Unit1.h"
#include "support/ScopedServices.h"
#include "support/ScriptedDialogs.h"
#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/WidgetSet.h>
#include <RodDisplay/platform/layout/LayoutLoader.h>
#include <RodDisplay/platform/qt/Application.h>
#include <RodDisplay/platform/qt/QtPeer.h>

#include <QPushButton>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

using namespace RodDisplay;

namespace {

constexpr std::string_view ErrorFormLayout = R"(object ErrorForm: TErrorForm
  Caption = 'Errors'
  Width = 400
  Height = 300
  object Image1: TImage
    Left = 8
    Top = 8
    Width = 241
    Height = 49
  end
  object Image2: TImage
    Left = 8
    Top = 64
    Width = 1
    Height = 49
  end
  object EmptyListBtn: TButton
    Left = 264
    Top = 8
    OnClick = EmptyListBtnClick
  end
  object OverflowBtn: TButton
    Left = 264
    Top = 40
    OnClick = OverflowBtnClick
  end
  object ZeroTotalBtn: TButton
    Left = 264
    Top = 72
    OnClick = ZeroTotalBtnClick
  end
  object ZeroByZeroBtn: TButton
    Left = 264
    Top = 104
    OnClick = ZeroByZeroBtnClick
  end
  object DrawBtn: TButton
    Left = 264
    Top = 136
    OnClick = DrawBtnClick
  end
end
)";

// Two rods, one over a 241 x 49 image and one over an image a pixel wide, and a button for each
// way of making LoadLengths fail, plus one that draws a good rod.
class TErrorForm : public TForm {
public:
  TErrorForm() : TForm(nullptr) {
    LayoutBindings bindings;
    bindings.Field("Image1", Image1);
    bindings.Field("Image2", Image2);
    bindings.Field("EmptyListBtn", EmptyListBtn);
    bindings.Field("OverflowBtn", OverflowBtn);
    bindings.Field("ZeroTotalBtn", ZeroTotalBtn);
    bindings.Field("ZeroByZeroBtn", ZeroByZeroBtn);
    bindings.Field("DrawBtn", DrawBtn);
    bindings.Handler("EmptyListBtnClick", [this](TObject*) { Draw(*Rod, {}); });
    bindings.Handler("OverflowBtnClick", [this](TObject*) { Draw(*Rod, {INT32_MAX, 1}); });
    bindings.Handler("ZeroTotalBtnClick", [this](TObject*) { Draw(*Rod, {3, -3}); });
    bindings.Handler("ZeroByZeroBtnClick", [this](TObject*) { Draw(*NarrowRod, {0}); });
    bindings.Handler("DrawBtnClick", [this](TObject*) { Draw(*Rod, {1, 2, 4, 5}); });
    LoadLayout(*this, ErrorFormLayout, bindings);
    Rod = new tRod(Image1, clRed, Color());
    NarrowRod = new tRod(Image2, clRed, Color());
  }

  TImage* Image1 = nullptr;
  TImage* Image2 = nullptr;
  TButton* EmptyListBtn = nullptr;
  TButton* OverflowBtn = nullptr;
  TButton* ZeroTotalBtn = nullptr;
  TButton* ZeroByZeroBtn = nullptr;
  TButton* DrawBtn = nullptr;
  tRod* Rod = nullptr;
  tRod* NarrowRod = nullptr;

private:
  static void Draw(tRod& rod, const TRodLengths& lengths) {
    rod.LoadLengths(lengths);
    rod.DrawRod();
  }
};

class ErrorBoxTest : public ::testing::Test {
protected:
  // The backend installs its own dialogs, which the scripted ones replace.
  ErrorBoxTest() {
    Application().Initialize();
    installed.emplace(dialogs);
  }

  // A user's click: the widget's clicked signal, which the backend hands to the dispatcher.
  static void Click(TButton* button) {
    static_cast<QPushButton*>(QtPeer::Of(button)->Widget())->click();
    Application().ProcessMessages();
  }
  static bool WindowShown(TForm& form) {
    return form.Visible() && QtPeer::Of(&form)->Widget()->isVisible();
  }
  ScriptedDialogs::Box ErrorBox(const std::string& text) const {
    return {Application().Title, text};
  }

  ScriptedDialogs dialogs;
  std::optional<ScopedDialogService> installed;
};

TEST_F(ErrorBoxTest, EachErrorOfTheRodReachesTheErrorBoxAndTheWindowGoesOn) {
  TErrorForm form;
  form.Show();
  Application().ProcessMessages();
  struct Case {
    TButton* button;
    std::string box;
  };
  const Case cases[] = {
      {form.EmptyListBtn, "Range check error."},
      {form.OverflowBtn, "Integer overflow."},
      {form.ZeroTotalBtn, "Floating point division by zero."},
      {form.ZeroByZeroBtn, "Invalid floating point operation."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // Twice: a failed click leaves the button working, and so does it leave every other.
    for (int round = 0; round < 2; ++round) {
      dialogs.Errors.clear();
      Click(c.button);
      EXPECT_EQ(dialogs.Errors, std::vector<ScriptedDialogs::Box>{ErrorBox(c.box)});
      ASSERT_TRUE(WindowShown(form));

      Click(form.DrawBtn);
      EXPECT_TRUE(dialogs.Errors.size() == 1)
          << "the good rod raised " << dialogs.Errors.back().Text;
      EXPECT_EQ(form.Rod->CutX, (TRodLengths{30, 66, 138, 228}));
      EXPECT_EQ(form.Rod->Picture()->PixelColor(100, 30), clRed) << "the body is filled";
    }
  }
  EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(ErrorBoxTest, TheTestWindowsOverflowingCountersReachTheErrorBoxAndTheWindowGoesOn) {
  TForm1 form(nullptr);
  form.Show();
  Application().ProcessMessages();

  // The display still fits below this top; the top after it lies beyond 32 bits.
  TForm1Probe::NextTop(form) = INT32_MAX - 125;
  Click(form.StockDisplayBtn);
  EXPECT_EQ(dialogs.Errors, std::vector<ScriptedDialogs::Box>{ErrorBox("Integer overflow.")});

  // The interrupted command left its display listed; Clear takes it down like any other.
  Click(form.ClearBtn);
  EXPECT_TRUE(TForm1Probe::Patterns(form).Empty());
  EXPECT_EQ(TForm1Probe::NextTop(form), 0);

  // The display is shown before the counter overflows.
  TForm1Probe::PatternCount(form) = INT32_MAX;
  Click(form.StockDisplayBtn);
  ASSERT_EQ(dialogs.Errors.size(), 2u);
  EXPECT_EQ(dialogs.Errors[1], ErrorBox("Integer overflow."));
  EXPECT_EQ(TForm1Probe::Patterns(form)[0]->PatternLabel->Caption(), "Pattern 2147483647");

  Click(form.ClearBtn);
  Click(form.StockDisplayBtn);
  Click(form.DrawRodsBtn);
  EXPECT_EQ(dialogs.Errors.size(), 2u) << dialogs.Errors.back().Text;
  EXPECT_EQ(TForm1Probe::Patterns(form)[0]->PatternLabel->Caption(), "Pattern 0");
  EXPECT_EQ(TForm1Probe::Rod1(form)->CutX.Length(), 5);
  EXPECT_TRUE(WindowShown(form));
}

// The window without widgets: the fault lay in the control model, and a widget cannot be placed
// that far down. Each click takes the backend's path, through the dispatcher.
TEST_F(ErrorBoxTest, AnOverflowWhilePlacingADisplayLeavesTheScrollBoxScrolling) {
  SetWidgetSet(nullptr);
  TForm1 form(nullptr);
  auto click = [](TButton* button) { Application().Dispatch([button] { button->Click(); }); };

  // The display's bottom lies beyond 32 bits: the scroll box cannot take it into its range.
  TForm1Probe::NextTop(form) = INT32_MAX - 100;
  click(form.StockDisplayBtn);
  EXPECT_EQ(dialogs.Errors, std::vector<ScriptedDialogs::Box>{ErrorBox("Integer overflow.")});

  // The box still follows its children: the fourth display scrolls into view at the bottom.
  click(form.ClearBtn);
  for (int k = 0; k < 4; ++k)
    click(form.StockDisplayBtn);
  const TDisplayPattern* fourth = TForm1Probe::Patterns(form)[3];
  const int32_t visible = form.ScrollBox1->ClientHeight();
  EXPECT_EQ(fourth->Top() + fourth->Height(), visible);
  EXPECT_EQ(form.ScrollBox1->VertScrollBar.Position(), 4 * 126 - 5 - visible);
  EXPECT_EQ(dialogs.Errors.size(), 1u) << dialogs.Errors.back().Text;
}

} // namespace
