#pragma once
// The colours a widget's rod takes from the palette where the program set none.

#include <QColor>
#include <QPalette>

#include <optional>

namespace RodDisplay {

enum class RodColorRole { Body, Back, Text, Line };

// A dark palette shows its text lighter than its window.
bool IsDarkPalette(const QPalette& palette);

// The palette's colour for the role: the background is the window colour, labels and outline
// the window text; the body is tRod's silver in a light palette and, in a dark one, a grey a
// quarter of the way from the window to the text, on which the light outline stands out.
QColor PaletteColor(const QPalette& palette, RodColorRole role);

// The colours set for a widget, each overriding the palette's.
struct RodColors {
  std::optional<QColor> Body;
  std::optional<QColor> Back;
  std::optional<QColor> Text;
  std::optional<QColor> Line;

  std::optional<QColor>& Of(RodColorRole role);
  QColor Shown(const QPalette& palette, RodColorRole role) const;
};

} // namespace RodDisplay
