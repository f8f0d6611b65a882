#pragma once
// A plan's figures as every text prints them: the yield in exact tenths of a percent, and counts
// with the word that fits them, so that a summary, a check and a picture never disagree.

#include <cstdint>
#include <string>
#include <string_view>

namespace RodDisplay {

// The share `used` of `total` in tenths of a percent, rounded half up from the integers
// themselves: 9535 of 10000 is 954, 9525 of 10000 is 953. A total of 0 yields 0. Raises
// ERangeError for a negative length and EIntOverflow where `used` is past 2^53 times `total`.
int64_t YieldTenths(int64_t used, int64_t total);

// "95.4", "100.0", "0.0": tenths with their one decimal always written.
std::string FormatTenths(int64_t tenths);

// "1 rod", "2 rods", "0 rods".
std::string CountOf(int64_t count, std::string_view one, std::string_view many);

} // namespace RodDisplay
