#pragma once
// Lines for the terminal, in the locale's encoding.

#include <QStringList>

#include <cstdio>

namespace RodPlan {

void PrintLines(FILE* stream, const QStringList& lines);

} // namespace RodPlan
