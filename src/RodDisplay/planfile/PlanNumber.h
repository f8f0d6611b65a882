#pragma once
// Numbers of a plan file read exactly: a length written in the plan's unit ("1203.5") becomes an
// integer count of the plan's smallest step (10^-decimals of the unit) without passing through
// binary floating point, so that "0.1" three times sums to exactly "0.3".

#include <cstdint>
#include <string>
#include <string_view>

namespace RodDisplay {

// A number read from the text, or the reason it could not be; `error` is empty on success.
struct ReadNumber {
  int32_t value = 0;
  std::string error;
};

// A length of `decimals` (0 to 3) places in steps: an optional minus sign, digits, and an
// optional point followed by at most `decimals` digits. An exponent, more digits after the point
// than the plan declares, or a value beyond the 32-bit range is an error that names the text.
ReadNumber ReadSteps(std::string_view text, int decimals, std::string_view unit);

// A whole number (a count, a repeat, the decimals): the same grammar without a point.
ReadNumber ReadWhole(std::string_view text);

// The text in double quotes, as messages name what the file says.
std::string Quoted(std::string_view text);

} // namespace RodDisplay
