#pragma once
// Tooltips that depend on where the pointer rests, asked of the control.

class QWidget;

namespace RodDisplay {

class TControl;

// Shows the control's hint for the point under a resting pointer; hides the tooltip where it
// has none. Lives as long as the widget.
void ShowHintsOf(QWidget& widget, TControl& control);

} // namespace RodDisplay
