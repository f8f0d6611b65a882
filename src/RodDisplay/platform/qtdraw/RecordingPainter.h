#pragma once
// Paints a recorded figure with a QPainter, in the recording's pixel coordinates: whatever scale
// the painter's transform or device gives (a screen's device pixel ratio, a printer's
// resolution), lines and curves are paths of the pen's width, fills are regions and text is
// text, so the figure is as sharp as the device allows and vector devices get a vector figure.

class QPainter;

namespace RodDisplay {

class TRecording;

// Paints the figure over the rectangle (0, 0) to the recording's size, clipped to it.
void PaintRecording(QPainter& painter, const TRecording& recording);

} // namespace RodDisplay
