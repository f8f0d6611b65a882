#pragma once
// The test window: two stand-alone rods drawn with random lengths on demand, a scroll box in
// which random pattern displays stack up, the rod colour of the next display, and a read-out of
// the bytes the program holds on its heap.

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/controls/Button.h>
#include <RodDisplay/platform/controls/Dialogs.h>
#include <RodDisplay/platform/controls/Form.h>
#include <RodDisplay/platform/controls/Image.h>
#include <RodDisplay/platform/controls/Label.h>
#include <RodDisplay/platform/controls/Memo.h>
#include <RodDisplay/platform/controls/Menus.h>
#include <RodDisplay/platform/controls/Panel.h>
#include <RodDisplay/platform/controls/ScrollBox.h>
#include <RodDisplay/platform/controls/StaticText.h>
#include <RodDisplay/platform/runtime/DynArray.h>

#include <cstdint>
#include <vector>

using namespace RodDisplay;

class TForm1 : public TForm {
public:
  // Creates every control from the stored layout, then fires OnCreate.
  explicit TForm1(TComponent* owner);

  // The components of the stored layout, bound by name; the form owns them.
  TImage* Image1 = nullptr;
  TButton* DrawRodsBtn = nullptr;
  TImage* Image2 = nullptr;
  TButton* StockDisplayBtn = nullptr;
  TLabel* Label1 = nullptr;
  TColorDialog* ColorDialog1 = nullptr;
  TScrollBox* ScrollBox1 = nullptr;
  TButton* ClearBtn = nullptr;
  TPanel* Panel1 = nullptr;
  TImage* Image3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label2 = nullptr;
  TPanel* Panel2 = nullptr;
  TButton* ChooseColorBtn = nullptr;
  TMemo* Memo1 = nullptr;
  TStaticText* StaticText1 = nullptr;

  // The event handlers, bound by name by the stored layout.
  void DrawRodsBtnClick(TObject* Sender);
  void FormCreate(TObject* Sender);
  void StockDisplayBtnClick(TObject* Sender);
  void ChooseColorBnClick(TObject* Sender);
  void ClearBtnClick(TObject* Sender);
  void StaticText1Click(TObject* Sender);

private:
  // Tests read and preset the private state through this class.
  friend class TForm1Probe;

  // Shows the current count of allocated bytes in Label2.
  void ShowAllocatedMemory();
  // The scroll box's context menu: every pattern display, oldest first, as PDF or on paper.
  void SaveAllPatternsClick(TObject* Sender);
  void PrintAllPatternsClick(TObject* Sender);
  std::vector<const TControl*> PatternDisplays() const;

  tRod* Rod1 = nullptr;
  tRod* Rod2 = nullptr;
  // Where the next pattern display goes, measured in the scroll box's unscrolled content.
  int32_t NextTop = 0;
  int32_t PatternCount = 0;
  // The pattern displays made since start-up or the last Clear, oldest first; the form owns them.
  DynArray<TDisplayPattern*> Patterns;
  TPopupMenu PatternsMenu;
};

extern TForm1* Form1;

// Sorts ascending in place by exchanging every out-of-order pair; equal values stay put.
void SortLengths(TRodLengths& A);
