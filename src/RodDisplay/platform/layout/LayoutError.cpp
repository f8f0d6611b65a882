/*
 * Puts the line number before a layout error's message and raises it.
 */
#include <RodDisplay/platform/layout/LayoutError.h>

namespace RodDisplay {

void ThrowLayoutError(int32_t line, std::string_view message) {
  throw Exception("Layout line " + std::to_string(line) + ": " + std::string(message));
}

} // namespace RodDisplay
