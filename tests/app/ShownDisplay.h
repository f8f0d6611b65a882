#pragma once
// Whether a pattern display in a scroll box is on the screen as its model has it.

#include "Unit1.h"

#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

using namespace RodDisplay;

// Every pixel of the display's rod that lies in the box's view is, in the screenshot, the pixel of
// the rod's picture, and its labels' widgets sit where the model places them. `view` is where the
// top left of the box's view lies in the screenshot.
::testing::AssertionResult ShowsItself(const QImage& shot, QPoint view, const TScrollBox& box,
                                       const TDisplayPattern& display);

// The box's children after the prototype that overlap its view.
std::vector<const TDisplayPattern*> DisplaysInView(const TScrollBox& box);
