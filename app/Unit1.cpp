#include "Unit1.h"

#include <RodDisplay/platform/alloc/Memory.h>
#include <RodDisplay/platform/graphics/Canvas.h>
#include <RodDisplay/platform/layout/LayoutLoader.h>
#include <RodDisplay/platform/runtime/Conversions.h>
#include <RodDisplay/platform/runtime/Random.h>

#include <string_view>

using namespace RodDisplay;

// The stored layout of the window, compiled in from Unit1.layout.
extern const std::string_view Unit1Layout;

TForm1* Form1 = nullptr;

namespace {
// Light cream: the rod colour of the first pattern displays and of the swatch around the colour
// command.
constexpr TColor Cream = 0xD2FFFF;
} // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
  LayoutBindings bindings;
  bindings.Field("Image1", Image1);
  bindings.Field("DrawRodsBtn", DrawRodsBtn);
  bindings.Field("Image2", Image2);
  bindings.Field("StockDisplayBtn", StockDisplayBtn);
  bindings.Field("Label1", Label1);
  bindings.Field("ColorDialog1", ColorDialog1);
  bindings.Field("ScrollBox1", ScrollBox1);
  bindings.Field("ClearBtn", ClearBtn);
  bindings.Field("Panel1", Panel1);
  bindings.Field("Image3", Image3);
  bindings.Field("Label4", Label4);
  bindings.Field("Label5", Label5);
  bindings.Field("Label2", Label2);
  bindings.Field("Panel2", Panel2);
  bindings.Field("ChooseColorBtn", ChooseColorBtn);
  bindings.Field("Memo1", Memo1);
  bindings.Field("StaticText1", StaticText1);
  bindings.Handler("DrawRodsBtnClick", [this](TObject* sender) { DrawRodsBtnClick(sender); });
  bindings.Handler("FormCreate", [this](TObject* sender) { FormCreate(sender); });
  bindings.Handler("StockDisplayBtnClick",
                   [this](TObject* sender) { StockDisplayBtnClick(sender); });
  bindings.Handler("ChooseColorBnClick", [this](TObject* sender) { ChooseColorBnClick(sender); });
  bindings.Handler("ClearBtnClick", [this](TObject* sender) { ClearBtnClick(sender); });
  bindings.Handler("StaticText1Click", [this](TObject* sender) { StaticText1Click(sender); });
  LoadLayout(*this, Unit1Layout, bindings);
  PatternsMenu.Items = {
      {"Save all patterns as PDF...", [this](TObject* sender) { SaveAllPatternsClick(sender); }},
      {"Print all patterns...", [this](TObject* sender) { PrintAllPatternsClick(sender); }},
  };
  ScrollBox1->SetPopupMenu(&PatternsMenu);
  // What the stored layout does not say: the memo's name for screen readers, and the credit line
  // as a link that the keyboard reaches after the memo.
  Memo1->SetAccessibleName("About this program");
  StaticText1->SetTabStop(true);
  DoCreate();
}

void TForm1::FormCreate(TObject* /*Sender*/) {
  // Asking for the canvas gives Image1 a blank white picture of its size; nothing is drawn.
  Image1->Canvas().Brush.Color = Color();
  Rod1 = new tRod(Image1, clRed, Color());
  Rod2 = new tRod(Image2, clAqua, Color());
  NextTop = Panel1->Top();
  PatternCount = 0;
  ColorDialog1->SetColor(Cream);
  Panel2->SetColor(Cream);
  Randomize();
  ShowAllocatedMemory();
}

void TForm1::ShowAllocatedMemory() {
  Label2->SetCaption("Allocated memory: " + IntToStr(AllocMemSize()));
}
