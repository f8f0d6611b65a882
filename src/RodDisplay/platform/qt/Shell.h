#pragma once

#include <string>

namespace RodDisplay {

class TForm;

// Asks the desktop to act on a file or web address. The verb "open" hands the address to the
// desktop's opener (xdg-open, looked up on PATH) as a single argument, never through a shell;
// no other verb does anything. The owner is the window on whose behalf it happens. Whether the
// opener succeeds is not reported.
void ShellExecute(TForm* owner, const std::string& verb, const std::string& file);

} // namespace RodDisplay
