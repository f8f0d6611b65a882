#pragma once

#include <RodDisplay/components/U_DisplayRodPattern.h>
#include <RodDisplay/platform/controls/Panel.h>

#include <memory>

using namespace RodDisplay;

// A rod over an image of the given size on a panel, everything owned by one component.
struct RodFixture {
  RodFixture(int32_t width, int32_t height, TColor rodColor = clRed, TColor backColor = clBtnFace);

  std::unique_ptr<TComponent> owner = std::make_unique<TComponent>(nullptr);
  TPanel* panel;
  TImage* image;
  tRod* rod;
};
