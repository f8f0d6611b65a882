#pragma once
// Lines for the terminal and for dialogs, in the locale's encoding. Text from a plan or a path
// may hold control characters (an escape sequence could retitle or clear a terminal, or fake
// lines of output) and bidirectional overrides (which reorder what is shown): they are shown
// escaped instead, `\x1b`, `\u202e`, so that what is printed is what the data holds.

#include <RodDisplay/planfile/PlanFile.h>

#include <QString>
#include <QStringList>

#include <cstdio>

namespace RodPlan {

using RodDisplay::EscapeControls;

// Prints each entry as one line, escaped as EscapeControls does.
void PrintLines(FILE* stream, const QStringList& lines);

} // namespace RodPlan
