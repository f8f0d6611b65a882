#pragma once
// A plan view as assistive technology reads it: a list with one item a row, named as the row
// reads ("Pattern 3, 6000 mm stock, cut 11 times: ..."), selected with the view's selection.
// Items are made only when a client asks for them.

namespace RodDisplay {

class PlanView;

// Installs the interface factory for plan views; once per process, on the first view.
void InstallPlanAccessibility();
// Forgets the items made for the rows shown before: after the plan or its grouping changed.
void PlanAccessibilityReset(PlanView& view);
// Tells a listening client that the row (or none, -1) is now the selected one.
void PlanAccessibilityFocus(PlanView& view, int row);

} // namespace RodDisplay
