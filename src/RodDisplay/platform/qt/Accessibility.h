#pragma once
// The controls as assistive technology sees them, through Qt's accessibility interfaces (and on
// Linux its AT-SPI bridge): each widget of ours gets an interface that reads its role, name and
// description from its control; Qt's own widgets (buttons, the memo) keep Qt's interfaces and
// are given the control's name and description.

class QWidget;

namespace RodDisplay {

class TControl;

// Installs the interface factory; once per process, before any interface of ours is asked for.
void InstallAccessibility();

// Marks the widget as the one of `control`, so that the factory finds the control. Called before
// the widget is first shown or given a parent.
void LinkToControl(QWidget& widget, TControl& control);

// Brings the widget's accessible name and description up to date with its control.
void UpdateAccessibleText(QWidget& widget, const TControl& control);
// Tells a listening client that the control's caption changed: the name read from it, and the
// text of a label or static text.
void CaptionChanged(QWidget& widget);

} // namespace RodDisplay
