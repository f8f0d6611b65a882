#pragma once
// The widgets as assistive technology reads them, through Qt's accessibility interfaces (on
// Linux its AT-SPI bridge), as the test window gives its rods and pattern displays: a RodView
// is a graphic named "Rod" and described by its pieces, "5 pieces: 3, 5, 8, 12, 19; total 47";
// a PatternView a grouping named by its pattern caption and described by its number caption and
// its pieces. A name or description the program set on the widget comes first.

class QWidget;

namespace RodDisplay {

// Installs the interface factory; once per process, from the first widget made.
void InstallWidgetAccessibility();

// Tells a listening client that the widget's name or description may have changed.
void AccessibleTextChanged(QWidget& widget);

} // namespace RodDisplay
