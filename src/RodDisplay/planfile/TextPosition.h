#pragma once
// Line and column of a byte offset in a text, as compilers print them: both from 1, the column
// counted in characters (UTF-8 code points), so that an editor's cursor lands on the place.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace RodDisplay {

struct TextPosition {
  int64_t line = 1;
  int64_t column = 1;
};

// Finds the positions of offsets asked for in increasing order in one pass over the text; an
// offset before the last one asked starts again from the beginning.
class PositionFinder {
public:
  explicit PositionFinder(std::string_view text) : text_(text) {}

  TextPosition At(size_t offset);

private:
  std::string_view text_;
  size_t offset_ = 0;
  TextPosition position_;
};

} // namespace RodDisplay
