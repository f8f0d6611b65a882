// Layout to components: a sample form loaded from an embedded layout comes out with the stored
// tree, bounds and properties, its fields and handlers bound; every kind of bad layout fails with
// its line; and a failed load leaves nothing that the form does not free.

#include "support/ErrorMessage.h"
#include <RodDisplay/platform/layout/LayoutLoader.h>

#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Memo.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/controls/StaticText.h>
#include <RodDisplay/platform/runtime/Errors.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

using namespace RodDisplay;

// The `extern` gives this const the external linkage that lets it name a definition in another
// translation unit. It stands outside the unnamed namespace because a declaration in there would
// name a separate variable with internal linkage.
extern const std::string_view SampleFormLayout;

// Bounds in failure messages as left, top, width and height.
void PrintTo(const TRect& rect, std::ostream* out) {
  *out << "{" << rect.Left << ", " << rect.Top << ", " << rect.Width() << " x " << rect.Height()
       << "}";
}

namespace {

// A form whose fields mirror the components of the sample layout, so the tests can compare what
// the loader created with what it wrote into the fields. Its handlers do no work beyond logging to
// `Events`, which shows both which handler ran and which object was passed as sender.
class SampleForm : public TForm {
public:
  // The form has no owner, so each test holds it as a local. Passing other text loads a changed
  // copy of the sample. If the load throws, the constructor does not complete, but the TForm base
  // is already built and its destructor still runs.
  explicit SampleForm(std::string_view layout = SampleFormLayout) : TForm(nullptr) {
    LayoutBindings bindings;
    // Each name here needs an object of the matching class in the layout. The loader rejects a
    // bound field that has no component, and one whose component is of another class, as two cases
    // of `NamesTheLineOfEachError` show.
    bindings.Field("Image1", Image1);
    bindings.Field("Hint", Hint);
    bindings.Field("Readout", Readout);
    bindings.Field("GoBtn", GoBtn);
    bindings.Field("ScrollBox1", ScrollBox1);
    bindings.Field("Prototype", Prototype);
    bindings.Field("Image3", Image3);
    bindings.Field("Label4", Label4);
    bindings.Field("Swatch", Swatch);
    bindings.Field("PickBtn", PickBtn);
    bindings.Field("Memo1", Memo1);
    bindings.Field("Credit", Credit);
    bindings.Field("ColorDialog1", ColorDialog1);
    // Each pass makes its own closure. `handler` is captured by value and points to a string
    // literal, so it stays valid when the event fires long after the loop has ended.
    for (const char* handler : {"FormCreate", "GoBtnClick", "PickBtnClick", "CreditClick"})
      bindings.Handler(handler, [this, handler](TObject* sender) {
        // The cast is not checked, so the sender must be a TComponent. The form itself qualifies:
        // `DoCreate` logs "FormCreate SampleForm".
        Events.push_back(std::string(handler) + " " + dynamic_cast<TComponent*>(sender)->Name());
      });
    // This comes last because the loader looks up field and handler names while it reads; a
    // handler not yet registered would fail the load as unknown.
    LoadLayout(*this, layout, bindings);
  }

  // The pointers do not own their components; the form does, as its `Components` list shows. The
  // null initialisers run before the constructor body, so they cannot overwrite what the loader
  // stores.
  TImage* Image1 = nullptr;
  TLabel* Hint = nullptr;
  TLabel* Readout = nullptr;
  TButton* GoBtn = nullptr;
  TScrollBox* ScrollBox1 = nullptr;
  TPanel* Prototype = nullptr;
  TImage* Image3 = nullptr;
  TLabel* Label4 = nullptr;
  TPanel* Swatch = nullptr;
  TButton* PickBtn = nullptr;
  TMemo* Memo1 = nullptr;
  TStaticText* Credit = nullptr;
  TColorDialog* ColorDialog1 = nullptr;

  // "handler sender" for each event fired.
  std::vector<std::string> Events;
};

// Loads `text` into a bare form and returns the message of the failure. Just one field and one
// handler are bound, so a case can use `Clicked` as a known handler and any other name as an
// unknown one. Most cases have no Button1 and still report their own line, so the check for
// missing fields must come after the errors found while reading.
std::string LoadError(std::string_view text) {
  TForm form(nullptr);
  TButton* button = nullptr;
  LayoutBindings bindings;
  bindings.Field("Button1", button);
  bindings.Handler("Clicked", [](TObject*) {});
  return MessageOf([&] { LoadLayout(form, text, bindings); });
}

// Lists direct children only: for the sample form, Prototype is missing from the result because
// its parent is ScrollBox1.
std::vector<std::string> ChildNames(const TWinControl& parent) {
  std::vector<std::string> names;
  for (int32_t i = 0; i < parent.ControlCount(); ++i)
    names.push_back(parent.Controls(i)->Name());
  return names;
}

// Turns the left, top, width and height of a layout into the edges that TRect holds: Bounds(50,
// 60, 400, 300) is {50, 60, 450, 360}.
TRect Bounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  return {left, top, left + width, top + height};
}

TEST(LayoutLoader, CreatesTheComponentsInStoredOrderOwnedNamedAndParented) {
  SampleForm form;
  // `parent` is the parent's name, or empty for a component that has none.
  struct Expected {
    std::string name;
    std::type_index type;
    TComponent* field;
    std::string parent;
  };
  // The order is part of the check. A container comes directly before what it holds, so ScrollBox1
  // is followed by Prototype, then by Image3 and Label4 inside it, and only then by Swatch.
  const std::vector<Expected> expected = {
      {"Image1", typeid(TImage), form.Image1, "SampleForm"},
      {"Hint", typeid(TLabel), form.Hint, "SampleForm"},
      {"Readout", typeid(TLabel), form.Readout, "SampleForm"},
      {"GoBtn", typeid(TButton), form.GoBtn, "SampleForm"},
      {"ScrollBox1", typeid(TScrollBox), form.ScrollBox1, "SampleForm"},
      {"Prototype", typeid(TPanel), form.Prototype, "ScrollBox1"},
      {"Image3", typeid(TImage), form.Image3, "Prototype"},
      {"Label4", typeid(TLabel), form.Label4, "Prototype"},
      {"Swatch", typeid(TPanel), form.Swatch, "SampleForm"},
      {"PickBtn", typeid(TButton), form.PickBtn, "Swatch"},
      {"Memo1", typeid(TMemo), form.Memo1, "SampleForm"},
      {"Credit", typeid(TStaticText), form.Credit, "SampleForm"},
      {"ColorDialog1", typeid(TColorDialog), form.ColorDialog1, ""},
  };
  EXPECT_EQ(form.Name(), "SampleForm");
  // This must stop the test on a mismatch, because the loop below indexes `expected` by the form's
  // own count and would read past its end if there were more components.
  ASSERT_EQ(form.ComponentCount(), static_cast<int32_t>(expected.size()));
  for (int32_t i = 0; i < form.ComponentCount(); ++i) {
    const Expected& e = expected[static_cast<size_t>(i)];
    TComponent* component = form.Components(i);
    EXPECT_EQ(component->Name(), e.name);
    // Dereferencing the pointer makes typeid give the dynamic type, so a class derived from the
    // expected one would fail too.
    EXPECT_EQ(std::type_index(typeid(*component)), e.type) << e.name;
    EXPECT_EQ(component, e.field) << e.name;
    // Ownership is flat: nested components such as Image3 belong to the form, not to the control
    // that holds them.
    EXPECT_EQ(component->Owner(), &form) << e.name;
    // ColorDialog1 is not a TControl, so the cast gives null and the name compared is the empty
    // one from the table.
    auto* control = dynamic_cast<TControl*>(component);
    EXPECT_EQ(control && control->Parent() ? control->Parent()->Name() : "", e.parent) << e.name;
  }
  // Each parent lists its controls in stored order, windowed ones after the others.
  EXPECT_EQ(ChildNames(form),
            (std::vector<std::string>{"Image1", "Hint", "Readout", "GoBtn", "ScrollBox1", "Swatch",
                                      "Memo1", "Credit"}));
  EXPECT_EQ(ChildNames(*form.Prototype), (std::vector<std::string>{"Image3", "Label4"}));
}

TEST(LayoutLoader, GivesEachControlItsStoredBounds) {
  SampleForm form;
  EXPECT_EQ(form.BoundsRect(), Bounds(50, 60, 400, 300));
  // The stored 400 x 300 is the outer size; the client area is 8 narrower and 34 lower. Credit,
  // aligned to the bottom, depends on it: it is 392 wide and ends at 249 + 17 = 266.
  EXPECT_EQ(form.ClientWidth(), 392);
  EXPECT_EQ(form.ClientHeight(), 266);
  // Readout and Label4 are left out because they size themselves; they are checked separately
  // below.
  const std::vector<std::pair<TControl*, TRect>> stored = {
      {form.Image1, Bounds(200, 8, 161, 45)},  {form.Hint, Bounds(16, 100, 120, 33)},
      {form.GoBtn, Bounds(16, 8, 137, 25)},    {form.ScrollBox1, Bounds(160, 64, 225, 150)},
      {form.Prototype, Bounds(0, 0, 200, 81)}, {form.Image3, Bounds(24, 24, 161, 41)},
      {form.Swatch, Bounds(16, 40, 137, 33)},  {form.PickBtn, Bounds(8, 8, 121, 17)},
      {form.Memo1, Bounds(8, 160, 140, 80)},   {form.Credit, Bounds(0, 249, 392, 17)},
  };
  for (const auto& [control, bounds] : stored)
    EXPECT_EQ(control->BoundsRect(), bounds) << control->Name();

  // Auto-sizing labels keep their stored top left and take their caption's size.
  TSize readout = Fonts().Measure(form.Font(), "Measured");
  EXPECT_EQ(form.Readout->BoundsRect(), Bounds(16, 140, readout.Width, readout.Height));
  TSize label4 = Fonts().Measure(form.Font(), "Pattern # 1");
  EXPECT_EQ(form.Label4->BoundsRect(), Bounds(24, 8, label4.Width, label4.Height));
}

TEST(LayoutLoader, SetsTheStoredProperties) {
  SampleForm form;
  EXPECT_EQ(form.Caption(), "Sample's window");
  EXPECT_EQ(form.Color(), clBtnFace);
  EXPECT_EQ(form.Position(), TPosition::poScreenCenter);
  EXPECT_EQ(form.Font(), (TFont{"MS Sans Serif", -11, clWindowText, false, false}));
  EXPECT_FALSE(form.Visible());

  EXPECT_FALSE(form.Hint->AutoSize());
  EXPECT_TRUE(form.Hint->WordWrap());
  EXPECT_EQ(form.Hint->Caption(), "A caption far too long for one line of this box");
  EXPECT_TRUE(form.Readout->AutoSize());
  EXPECT_TRUE(form.Readout->ParentFont());

  // The caption contains the character that delimits strings in a layout, so this also checks that
  // quotes inside a string are read correctly.
  EXPECT_EQ(form.GoBtn->Caption(), "Go 'now'");
  EXPECT_EQ(form.GoBtn->TabOrder(), 0);
  EXPECT_TRUE(form.GoBtn->TabStop());
  EXPECT_FALSE(form.Swatch->TabStop());
  EXPECT_FALSE(form.ScrollBox1->HorzScrollBar.Visible());
  EXPECT_TRUE(form.ScrollBox1->VertScrollBar.Visible());
  EXPECT_EQ(form.ScrollBox1->TabOrder(), 1);
  EXPECT_FALSE(form.Prototype->Visible());
  EXPECT_EQ(form.Prototype->Caption(), "");
  EXPECT_EQ(form.Swatch->Color(), TColor{0xD2FFFF});
  EXPECT_EQ(form.Swatch->TabOrder(), 2);
  // Tab orders count within one parent. PickBtn is 0 inside Swatch, while GoBtn, ScrollBox1,
  // Swatch, Memo1 and Credit run from 0 to 4 on the form.
  EXPECT_EQ(form.PickBtn->TabOrder(), 0);

  // The empty third line, the trailing blanks and the last line of a single blank would be lost if
  // the loader trimmed strings or skipped empty ones.
  EXPECT_EQ(form.Memo1->Lines(),
            (std::vector<std::string>{"First line, no blank", "two blanks after the stop.  ", "",
                                      "a \"quoted\" word ", " "}));
  EXPECT_EQ(form.Memo1->TabOrder(), 3);
  EXPECT_TRUE(form.Memo1->WantTabs());

  // The two escaped bytes are the UTF-8 form of U+00A9, so captions are expected in UTF-8.
  EXPECT_EQ(form.Credit->Caption(), "Made with care \xC2\xA9 the makers");
  EXPECT_EQ(form.Credit->Align(), TAlign::alBottom);
  EXPECT_EQ(form.Credit->Alignment(), TAlignment::taCenter);
  EXPECT_EQ(form.Credit->Cursor(), TCursor::crHandPoint);
  EXPECT_TRUE(form.Credit->TabStop());
  EXPECT_FALSE(form.Credit->ParentFont());
  EXPECT_EQ(form.Credit->Font(), (TFont{"MS Sans Serif", -11, clBlue, true, false}));
  EXPECT_EQ(form.Credit->TabOrder(), 4);

  // The designer's position of a non-visual component sets nothing.
  EXPECT_EQ(form.ColorDialog1->Color(), clBlack);
}

TEST(LayoutLoader, BindsEventsToTheNamedHandlers) {
  SampleForm form;
  EXPECT_TRUE(form.Events.empty()) << "loading fires no event";
  // An event that the layout does not mention stays empty rather than getting a default handler.
  EXPECT_FALSE(form.Image1->OnClick);
  form.GoBtn->Click();
  form.PickBtn->Click();
  form.Credit->Click();
  // The create event is fired by hand here; the check at the top of the test has shown that
  // loading does not fire it.
  form.DoCreate();
  EXPECT_EQ(form.Events, (std::vector<std::string>{"GoBtnClick GoBtn", "PickBtnClick PickBtn",
                                                   "CreditClick Credit", "FormCreate SampleForm"}));
}

// Each object puts its properties in an awkward order. Sized gets its caption before a 200 x 50
// size that auto-sizing must override. Fixed turns AutoSize off last, yet must keep 30 x 40
// although its caption was set while auto-sizing was still on. Strip is aligned before its bounds
// arrive, and only its height of 20 survives.
TEST(LayoutLoader, EndsWithTheStoredBoundsWhateverThePropertyOrder) {
  TForm form(nullptr);
  LoadLayout(form,
             "object F: TForm1\n"
             "  Width = 300\n"
             "  Height = 200\n"
             "  object Sized: TLabel\n"
             "    Caption = 'sized to me'\n"
             "    Left = 10\n"
             "    Top = 20\n"
             "    Width = 200\n"
             "    Height = 50\n"
             "  end\n"
             "  object Fixed: TLabel\n"
             "    Left = 10\n"
             "    Top = 80\n"
             "    Width = 30\n"
             "    Height = 40\n"
             "    Caption = 'kept at its stored size'\n"
             "    AutoSize = False\n"
             "  end\n"
             "  object Strip: TStaticText\n"
             "    Align = alBottom\n"
             "    Left = 5\n"
             "    Top = 5\n"
             "    Width = 10\n"
             "    Height = 20\n"
             "  end\n"
             "end\n",
             LayoutBindings());
  TSize sized = Fonts().Measure(form.Font(), "sized to me");
  // The result of the cast is used unchecked, so `name` must be that of a control in the layout
  // above.
  auto bounds = [&](const char* name) {
    return dynamic_cast<TControl*>(form.FindComponent(name))->BoundsRect();
  };
  EXPECT_EQ(bounds("Sized"), Bounds(10, 20, sized.Width, sized.Height));
  EXPECT_EQ(bounds("Fixed"), Bounds(10, 80, 30, 40));
  EXPECT_EQ(bounds("Strip"), Bounds(0, form.ClientHeight() - 20, form.ClientWidth(), 20));
}

TEST(LayoutLoader, NamesTheLineOfEachError) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"object F: TForm1\n  object Edit1: TEdit\n  end\nend",
       "Layout line 2: unknown class 'TEdit'"},
      {"object F: TForm1\n  Colour = clRed\nend",
       "Layout line 2: unknown property 'Colour' of TForm1"},
      {"object F: TForm1\n  object P: TPanel\n    Left = 1\n    Colour = clRed\n  end\nend",
       "Layout line 4: unknown property 'Colour' of TPanel"},
      {"object F: TForm1\n  object I: TImage\n    Caption = 'x'\n  end\nend",
       "Layout line 3: unknown property 'Caption' of TImage"},
      {"object F: TForm1\n  OnCreate = FormCreate\nend",
       "Layout line 2: unknown handler 'FormCreate' for OnCreate"},
      {"object F: TForm1\n  object B: TButton\n    OnClick = Click\n  end\nend",
       "Layout line 3: unknown handler 'Click' for OnClick"},
      {"object F: TForm1\n  object B: TButton\n    OnClick = 'Clicked'\n  end\nend",
       "Layout line 3: OnClick must be an identifier, not a string"},
      {"object F: TForm1\n  Left = '12'\nend",
       "Layout line 2: Left must be an integer, not a string"},
      {"object F: TForm1\n  Caption = Title\nend",
       "Layout line 2: Caption must be a string, not an identifier"},
      {"object F: TForm1\n  object P: TPanel\n    Visible = 1\n  end\nend",
       "Layout line 3: Visible must be an identifier, not an integer"},
      {"object F: TForm1\n  object P: TPanel\n    Visible = Yes\n  end\nend",
       "Layout line 3: unknown value 'Yes' for Visible"},
      {"object F: TForm1\n  Color = clBtnFac\nend",
       "Layout line 2: unknown value 'clBtnFac' for Color"},
      {"object F: TForm1\n  Color = 'red'\nend",
       "Layout line 2: Color must be a colour name or number, not a string"},
      {"object F: TForm1\n  Color = $80000005\nend",
       "Layout line 2: Color must lie in $00000000..$00FFFFFF, not $80000005"},
      {"object F: TForm1\n  Font.Color = -1\nend",
       "Layout line 2: Font.Color must lie in $00000000..$00FFFFFF, not -1"},
      {"object F: TForm1\n  Width = -1\nend",
       "Layout line 2: Width must lie in 0..2147483647, not -1"},
      {"object F: TForm1\n  Left = 2147483648\nend",
       "Layout line 2: Left must lie in -2147483648..2147483647, not 2147483648"},
      {"object F: TForm1\n  object B: TButton\n    TabOrder = 40000\n  end\nend",
       "Layout line 3: TabOrder must lie in -1..32767, not 40000"},
      {"object F: TForm1\n  Font.Style = [fsBold, fsItalic]\nend",
       "Layout line 2: unknown value 'fsItalic' for Font.Style"},
      {"object F: TForm1\n  Font.Style = fsBold\nend",
       "Layout line 2: Font.Style must be a set, not an identifier"},
      {"object F: TForm1\n  Font.Charset = 256\nend",
       "Layout line 2: Font.Charset must lie in 0..255, not 256"},
      {"object F: TForm1\n  Font.Charset = UTF8_CHARSET\nend",
       "Layout line 2: unknown value 'UTF8_CHARSET' for Font.Charset"},
      {"object F: TForm1\n  PixelsPerInch = 120\nend",
       "Layout line 2: PixelsPerInch must be 96, not 120: scaling a layout to another screen "
       "density is not supported"},
      {"object F: TForm1\n  TextHeight = 0\nend",
       "Layout line 2: TextHeight must lie in 1..2147483647, not 0"},
      {"object F: TForm1\n  OldCreateOrder = 0\nend",
       "Layout line 2: OldCreateOrder must be an identifier, not an integer"},
      {"object F: TForm1\n  Position = poCenter\nend",
       "Layout line 2: unknown value 'poCenter' for Position"},
      {"object F: TForm1\n  object D: TColorDialog\n    Ctl3D = Yes\n  end\nend",
       "Layout line 3: unknown value 'Yes' for Ctl3D"},
      {"object F: TForm1\n  object M: TMemo\n    Lines.Strings = (\n      'a'\n      1)\n  "
       "end\nend",
       "Layout line 5: Lines.Strings must hold strings, not an integer"},
      {"object F: TForm1\n  object M: TMemo\n    Lines.Strings = 'a'\n  end\nend",
       "Layout line 3: Lines.Strings must be a list, not a string"},
      {"object F: TForm1\n  object S: TStaticText\n    Alignment = taRightJustify\n  end\nend",
       "Layout line 3: unknown value 'taRightJustify' for Alignment"},
      {"object F: TForm1\n  object P: TPanel\n  end\n  object P: TButton\n  end\nend",
       "Layout line 4: a component named 'P' already exists"},
      {"object F: TForm1\n  object F: TPanel\n  end\nend",
       "Layout line 2: a component named 'F' already exists"},
      {"object F: TForm1\n  object I: TImage\n    object L: TLabel\n    end\n  end\nend",
       "Layout line 3: I (TImage) cannot hold other components"},
      {"object F: TForm1\n  object Button1: TLabel\n  end\nend",
       "Layout line 2: Button1 is a TLabel, but its field is a TButton"},
      {"object F: TForm1\n  object Button2: TButton\n  end\nend",
       "Layout line 1: no component named 'Button1', which the form binds to a field"},
      {"object F: TForm1\n  Left = 1\n  Caption = 'open\nend",
       "Layout line 3: unterminated string"},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the streamed text tells which layout
  // failed.
  for (const Case& c : cases)
    EXPECT_EQ(LoadError(c.text), c.message) << c.text;
}

TEST(LayoutLoader, AFailedLoadLeavesWhatItMadeToTheForm) {
  TForm form(nullptr);
  EXPECT_THROW(LoadLayout(form,
                          "object F: TForm1\n"
                          "  object P: TPanel\n"
                          "    object B: TButton\n"
                          "    end\n"
                          "  end\n"
                          "  object L: TLabel\n"
                          "    Visible = Maybe\n"
                          "  end\n"
                          "end\n",
                          LayoutBindings()),
               Exception);
  EXPECT_FALSE(form.Visible());
  // The three are P, B and L. L counts although its own property caused the failure, so a
  // component joins the form before its properties are read. The loop below relies on this count.
  ASSERT_EQ(form.ComponentCount(), 3);
  for (int32_t i = 0; i < 3; ++i)
    EXPECT_EQ(form.Components(i)->Owner(), &form);
}

// The sanitizer build's leak check is what proves this: the form frees every component made
// before the failure, the last of the layout's properties.
TEST(LayoutLoader, AFormWhoseLayoutFailsFreesEverything) {
  // A copy that can be edited. It is declared before the form is built, so the view passed to the
  // constructor stays valid throughout the load.
  std::string text(SampleFormLayout);
  size_t ctl3D = text.find("Ctl3D = True");
  // Without this stop, a sample that no longer holds the text would make `replace` throw
  // out_of_range instead of giving a clear failure.
  ASSERT_NE(ctl3D, std::string::npos);
  // 12 is the length of "Ctl3D = True". The new value is an integer where the loader wants an
  // identifier, so the load fails there.
  text.replace(ctl3D, 12, "Ctl3D = 1");
  // The exception leaves the SampleForm constructor, so no SampleForm destructor runs; the cleanup
  // rests on the destructor of the finished TForm base.
  EXPECT_THROW(SampleForm form(text), Exception);
}

TEST(EmbedLayout, HoldsTheFileByteForByte) {
  // Binary mode keeps line ends as they are in the file; text mode would turn CR LF into LF on
  // Windows and the comparison would no longer be of bytes. The path is a macro that the build
  // must define.
  std::ifstream file(SAMPLE_FORM_LAYOUT_PATH, std::ios::binary);
  ASSERT_TRUE(file);
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(SampleFormLayout, bytes);
}

} // namespace
