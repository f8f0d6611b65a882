#pragma once
// Lines for the terminal and for dialogs, in the locale's encoding. Text from a plan or a path
// may hold control characters (an escape sequence could retitle or clear a terminal, or fake
// lines of output) and bidirectional overrides (which reorder what is shown): they are shown
// escaped instead, `\x1b`, `\u202e`, so that what is printed is what the data holds.

#include <QString>
#include <QStringList>

#include <cstdio>

namespace RodPlan {

// The text with every control character (C0, DEL, C1, line breaks among them) as `\xNN` and
// every bidirectional control and format character as `\uNNNN`.
QString EscapeControls(const QString& text);

// Prints each entry as one line, escaped as EscapeControls does.
void PrintLines(FILE* stream, const QStringList& lines);

} // namespace RodPlan
