#pragma once

#include <cstdint>
#include <string>

namespace RodDisplay {

// Decimal text of a 32-bit signed integer: a leading minus when negative, no digit grouping.
std::string IntToStr(int32_t value);
std::string IntToStr(int64_t value);

} // namespace RodDisplay
