#pragma once
// Reads and presets the private state of the test window.

#include "Unit1.h"

class TForm1Probe {
public:
  static tRod* Rod1(TForm1& form) { return form.Rod1; }
  static tRod* Rod2(TForm1& form) { return form.Rod2; }
  static int32_t& NextTop(TForm1& form) { return form.NextTop; }
  static int32_t& PatternCount(TForm1& form) { return form.PatternCount; }
  static const DynArray<TDisplayPattern*>& Patterns(TForm1& form) { return form.Patterns; }
};
