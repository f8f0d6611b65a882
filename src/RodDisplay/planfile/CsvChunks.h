#pragma once
// A CSV text cut into chunks that can be split on their own, for reading a large file on every
// core: each cut is the start of a line outside any quoted cell, found from the parity of the
// quotes before it (counted for each stretch of the text in parallel).

#include <cstddef>
#include <string_view>
#include <vector>

namespace RodDisplay {

// The first line start at or past each multiple of `chunkBytes` (0 excluded) that follows an
// even number of quotes, increasing, each once. In a text whose quoting is sound these are the
// starts of rows; where it breaks, the splitter stops at the fault before reaching any cut that
// its parity misplaces.
std::vector<size_t> CsvCuts(std::string_view text, size_t chunkBytes);

} // namespace RodDisplay
