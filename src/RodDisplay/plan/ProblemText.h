#pragma once
// The words of the problems a plan and an order share: things numbered from 1 and named, lengths
// in the unit, and the messages of the values both hold.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace RodDisplay::ProblemText {

// "3" for the index 2.
std::string Number(size_t index);
// "Stock 2 (Oak)", or "Stock 2" where the name is empty.
std::string Named(std::string_view kind, size_t index, const std::string& name);

// Lengths in the unit with its decimals, or in whole steps while the decimals themselves are
// wrong.
class LengthText {
public:
  LengthText(int decimals, const std::string& unit);
  std::string operator()(int64_t steps) const;

private:
  int decimals_;
  std::string unit_;
};

// "The decimals are 4; a plan has 0 to 3", for `holder` "a plan".
std::string DecimalsOutOfRange(int decimals, std::string_view holder);
// "The kerf is -1 mm; it must not be negative", for `what` "The kerf".
std::string Negative(std::string_view what, const std::string& length);
// "Stock 1: the length is 0 mm; it must be above 0", for `name` "Stock 1".
std::string LengthNotAboveZero(const std::string& name, const std::string& length);
std::string AvailableNegative(const std::string& name, int32_t available);
std::string QuantityBelowOne(const std::string& name, int32_t quantity);
std::string NotRgb(const std::string& name, uint32_t rgb);

} // namespace RodDisplay::ProblemText
