#include <RodDisplay/planfile/TextPosition.h>

#include <algorithm>

namespace RodDisplay {

TextPosition PositionFinder::At(size_t offset) {
  offset = std::min(offset, text_.size());
  if (offset < offset_) {
    offset_ = 0;
    position_ = {};
  }
  // A byte-order mark at the start is no character an editor shows.
  if (offset_ == 0 && text_.starts_with("\xEF\xBB\xBF") && offset >= 3) offset_ = 3;
  for (; offset_ < offset; ++offset_) {
    const auto byte = static_cast<unsigned char>(text_[offset_]);
    if (byte == '\n') {
      ++position_.line;
      position_.column = 1;
    } else if ((byte & 0xC0) != 0x80) {
      // A continuation byte belongs to the character its lead byte began.
      ++position_.column;
    }
  }
  return position_;
}

} // namespace RodDisplay
