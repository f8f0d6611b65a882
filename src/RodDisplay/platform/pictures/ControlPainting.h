#pragma once
// How panels, labels and images look, painted from their models: shared by their widgets on the
// screen and by the pictures of controls saved to files or paper, so both show the same.

#include <QPalette>

class QPainter;

namespace RodDisplay {

class TControl;
class TLabel;
class TPanel;

// Each paints the control over (0, 0) to its size, bevels in the palette's light and dark; images
// are painted by PaintImage (ImagePainting.h).
void PaintPanel(QPainter& painter, const TPanel& panel, const QPalette& palette);
void PaintLabel(QPainter& painter, const TLabel& label);
// The control alone, as its class looks (nothing for a class that shows nothing of its own).
void PaintControl(QPainter& painter, const TControl& control, const QPalette& palette);
// The control and its visible descendants, each at its place, in the order of their parents'
// lists.
void PaintControlTree(QPainter& painter, const TControl& control, const QPalette& palette);

} // namespace RodDisplay
