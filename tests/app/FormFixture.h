#pragma once
// A test window made from its stored layout, without a windowing backend, with the scripted
// dialog service installed.

#include "FormProbe.h"
#include "Unit1.h"
#include "support/ScopedServices.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace RodDisplay;

// How many pixels of a picture have exactly the colour; none without a picture.
inline int32_t CountColor(const TBitmap* picture, TColor color) {
  int32_t count = 0;
  for (int32_t y = 0; picture && y < picture->Height(); ++y)
    for (int32_t x = 0; x < picture->Width(); ++x)
      if (picture->PixelColor(x, y) == color) ++count;
  return count;
}

class FormTest : public ::testing::Test {
protected:
  // Installed here, so that a backend initialised before replaces its own dialogs by these.
  void SetUp() override {
    installed.emplace(dialogs);
    form = std::make_unique<TForm1>(nullptr);
  }
  void TearDown() override {
    form.reset();
    installed.reset();
  }

  tRod* Rod1() { return TForm1Probe::Rod1(*form); }
  tRod* Rod2() { return TForm1Probe::Rod2(*form); }
  int32_t NextTop() { return TForm1Probe::NextTop(*form); }
  int32_t PatternCount() { return TForm1Probe::PatternCount(*form); }
  const DynArray<TDisplayPattern*>& Patterns() { return TForm1Probe::Patterns(*form); }
  int32_t ScrollPosition() { return form->ScrollBox1->VertScrollBar.Position(); }

  // Clicks the pattern command and returns the display it made.
  TDisplayPattern* AddPattern() {
    form->StockDisplayBtn->Click();
    return Patterns()[Patterns().High()];
  }

  ScriptedDialogs dialogs;
  std::optional<ScopedDialogService> installed;
  std::unique_ptr<TForm1> form;
};
