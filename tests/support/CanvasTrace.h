#pragma once
// A canvas's drawing as text, read from what its recording kept: one line per operation, e.g.
// "Line(18,20,342,20,pen=00000000/2)". Colours are the pixels painted, written as 8 hex digits
// of their 0x00BBGGRR value (system colours resolved when drawn), so a test reads the very
// operations that every replay paints.

#include <RodDisplay/platform/graphics/Recording.h>

#include <string>
#include <vector>

std::vector<std::string> Trace(const RodDisplay::TRecording& recording);
