#pragma once

#include <RodDisplay/platform/runtime/Errors.h>

#include <string>

namespace RodDisplay {

// The first character of a text; an empty text has none, which is a range error.
inline char FirstChar(const std::string& text) {
  if (text.empty()) throw ERangeError();
  return text.front();
}

} // namespace RodDisplay
