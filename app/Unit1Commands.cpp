// The commands of the test window. Every draw of the random generator happens in a fixed order,
// so that a given seed always yields the same rods and patterns.

#include "Unit1.h"

#include "MakerUrl.h"
#include <RodDisplay/platform/qt/Shell.h>
#include <RodDisplay/platform/runtime/Checked.h>
#include <RodDisplay/platform/runtime/Conversions.h>
#include <RodDisplay/platform/runtime/FreeMemory.h>
#include <RodDisplay/platform/runtime/Random.h>

#include <string>

using namespace RodDisplay;

namespace {
// A length from 1 to `longest`.
int32_t RandomLength(int32_t longest) {
  return AddChecked(Random(longest), 1);
}
} // namespace

void SortLengths(TRodLengths& A) {
  for (int32_t i = 0; i < A.High(); ++i)
    for (int32_t j = i + 1; j <= A.High(); ++j)
      if (A[i] > A[j]) {
        int32_t kept = A[i];
        A[i] = A[j];
        A[j] = kept;
      }
}

void TForm1::DrawRodsBtnClick(TObject* /*Sender*/) {
  TRodLengths lengths;
  lengths.SetLength(5);
  for (int32_t i = 0; i < 5; ++i)
    lengths[i] = RandomLength(20);
  SortLengths(lengths);
  Rod1->LoadLengths(lengths);
  Rod1->DrawRod();

  lengths.SetLength(4);
  for (int32_t i = 0; i < 4; ++i)
    lengths[i] = RandomLength(5);
  SortLengths(lengths);
  Rod2->LoadLengths(lengths);
  Rod2->ViewFromLeft = false;
  Rod2->DrawRod();
  ShowAllocatedMemory();
}

void TForm1::StockDisplayBtnClick(TObject* /*Sender*/) {
  Patterns.SetLength(AddChecked(Patterns.Length(), 1));
  Patterns[Patterns.High()] = new TDisplayPattern(Panel1);
  TDisplayPattern* P = Patterns[Patterns.High()];
  // Children's tops count from the visible top, so subtracting the scroll position puts the
  // display at NextTop in the content however far the box is scrolled.
  P->SetTop(SubChecked(NextTop, ScrollBox1->VertScrollBar.Position()));
  NextTop = AddChecked(AddChecked(P->Height(), NextTop), 5);

  int32_t count = AddChecked(Random(5), 2);
  TRodLengths lengths;
  lengths.SetLength(count);
  for (int32_t i = 0; i < count; ++i)
    lengths[i] = RandomLength(20);
  SortLengths(lengths);
  P->Rod->RodColor = ColorDialog1->Color();

  // The number text is built first: its draw is the last of the click.
  std::string numberText = "Cut " + IntToStr(Random(1000)) + " of these";
  std::string patternText = "Pattern " + IntToStr(PatternCount);
  P->ShowPattern(lengths, patternText, numberText);
  ScrollBox1->ScrollInView(P);
  PatternCount = AddChecked(PatternCount, 1);
  ShowAllocatedMemory();
}

void TForm1::ChooseColorBnClick(TObject* /*Sender*/) {
  // A cancelled dialog keeps its colour, so its result needs no look.
  ColorDialog1->Execute();
  Panel2->SetColor(ColorDialog1->Color());
}

void TForm1::ClearBtnClick(TObject* /*Sender*/) {
  // Newest first, cutting the list as it goes, so that it never holds a destroyed display.
  for (int32_t i = Patterns.High(); i >= 0; --i) {
    delete Patterns[i];
    Patterns.SetLength(i);
  }
  // With no display left the box is back at the top, and so is the prototype.
  NextTop = Panel1->Top();
  PatternCount = 0;
  ReturnFreeMemoryToSystem();
  ShowAllocatedMemory();
}

void TForm1::StaticText1Click(TObject* /*Sender*/) {
  ShellExecute(this, "open", std::string(MakerUrl));
}
