/*
 * Both widths of integer pass through one template, which writes the decimal digits with
 * std::to_chars.
 */
#include <RodDisplay/platform/runtime/Conversions.h>

#include <charconv>

namespace RodDisplay {

namespace {
template <typename Int> std::string Decimal(Int value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}
} // namespace

std::string IntToStr(int32_t value) {
  return Decimal(value);
}
std::string IntToStr(int64_t value) {
  return Decimal(value);
}

} // namespace RodDisplay
