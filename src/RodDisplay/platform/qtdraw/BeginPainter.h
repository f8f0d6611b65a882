#pragma once
// The one way our code starts a QPainter, and the check that a painter it is given has started.
// A painter that did not begin has no paint engine and draws nothing, so using it would read
// through a null engine or report a blank picture as drawn: both are errors instead.

#include <string>

class QPaintDevice;
class QPainter;

namespace RodDisplay {

// Begins painting on the device; raises Exception "<what>: the painter could not start on the
// <device>" when it cannot (a null image, a writer that cannot open its output).
void BeginPainter(QPainter& painter, QPaintDevice& device, const std::string& what);

// Raises Exception "Cannot paint: the painter has not begun" unless the painter is active.
void RequireActivePainter(const QPainter& painter);

} // namespace RodDisplay
