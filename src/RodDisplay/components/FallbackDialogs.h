#pragma once
// The dialogs of the components in a program that installs no dialog service of its own.

namespace RodDisplay {

// Makes Dialogs() answer, while no service is installed, with Qt's message box where a
// QApplication runs and with qWarning where none does. A colour, a file name or a printer is
// asked for only by a program's own service: the fallback answers those as cancelled.
void UseFallbackDialogs();

} // namespace RodDisplay
