// A change of the user's colours while the window runs: every control shows its new colours,
// the rods, whose pictures hold the colours they were drawn with, included.

#include "ShownForm.h"

#include <QApplication>
#include <QPalette>

#include <vector>

namespace {

using PaletteChange = ShownFormTest;

TEST_F(PaletteChange, EveryRodAndEveryPanelTakeTheNewFaceColour) {
  form->DrawRodsBtn->Click();
  form->StockDisplayBtn->Click();
  form->StockDisplayBtn->Click();
  std::vector<tRod*> rods = {TForm1Probe::Rod1(*form), TForm1Probe::Rod2(*form)};
  std::vector<TPanel*> panels;
  for (TDisplayPattern* display : TForm1Probe::Patterns(*form)) {
    rods.push_back(display->Rod);
    panels.push_back(display);
  }
  const TColor oldFace = ColorToRGB(clBtnFace);

  const QPalette before = QApplication::palette();
  QPalette changed = before;
  changed.setColor(QPalette::Button, QColor(0xCC, 0xE0, 0xF4));
  changed.setColor(QPalette::Window, QColor(0xCC, 0xE0, 0xF4));
  QApplication::setPalette(changed);
  const TColor face = ColorToRGB(clBtnFace);
  ASSERT_NE(face, oldFace);

  // On the screen: the window, each rod's corner, each display clear of its parts and bevel.
  QWidget* window = Widget(form.get());
  auto everywhere = [&] {
    bool all = ScreenColor(window, 4, 100) == face;
    for (tRod* rod : rods)
      all = all && ScreenColor(Widget(rod), 1, 1) == face;
    for (TPanel* panel : panels)
      all = all && ScreenColor(Widget(panel), panel->Width() - 4, panel->Height() / 2) == face;
    return all;
  };
  EXPECT_TRUE(ProcessEventsUntil(everywhere));
  SaveWindow("palette-changed");
  // The pictures themselves, drawn again.
  for (tRod* rod : rods)
    EXPECT_EQ(rod->Picture()->PixelColor(1, 1), face) << rod->Left() << "," << rod->Top();
  EXPECT_EQ(ScreenColor(window, 4, 100), face);
  for (tRod* rod : rods)
    EXPECT_EQ(ScreenColor(Widget(rod), 1, 1), face) << rod->Left() << "," << rod->Top();
  for (TPanel* panel : panels)
    EXPECT_EQ(ScreenColor(Widget(panel), panel->Width() - 4, panel->Height() / 2), face);
  // A colour of its own is no system colour: the swatch stays cream.
  EXPECT_EQ(ScreenColor(Widget(form->Panel2), 5, 16), 0xD2FFFFu);

  QApplication::setPalette(before);
}

} // namespace
