/*
 * Puts values into the fixed sentences of plan problems; the callers decide what is wrong, and
 * nothing here tests it. Lengths reach the sentences already written out, so only LengthText deals
 * with decimals and unit.
 */
#include <RodDisplay/plan/ProblemText.h>

#include <RodDisplay/plan/CutPlan.h>

#include <cstdio>

namespace RodDisplay::ProblemText {

std::string Number(size_t index) {
  return std::to_string(index + 1);
}

std::string Named(std::string_view kind, size_t index, const std::string& name) {
  return std::string(kind) + " " + Number(index) + (name.empty() ? "" : " (" + name + ")");
}

// FormatSteps is thus given only 0 to 3, even while the decimals are themselves a reported
// problem. The unit is copied, so the plan need not outlive this object.
LengthText::LengthText(int decimals, const std::string& unit)
    : decimals_(decimals >= 0 && decimals <= 3 ? decimals : 0), unit_(unit) {}

std::string LengthText::operator()(int64_t steps) const {
  const std::string text = FormatSteps(steps, decimals_);
  return unit_.empty() ? text : text + " " + unit_;
}

std::string DecimalsOutOfRange(int decimals, std::string_view holder) {
  return "The decimals are " + std::to_string(decimals) + "; " + std::string(holder) +
         " has 0 to 3";
}

std::string Negative(std::string_view what, const std::string& length) {
  return std::string(what) + " is " + length + "; it must not be negative";
}

std::string LengthNotAboveZero(const std::string& name, const std::string& length) {
  return name + ": the length is " + length + "; it must be above 0";
}

std::string AvailableNegative(const std::string& name, int32_t available) {
  return name + ": " + std::to_string(available) + " available; it must not be negative";
}

std::string QuantityBelowOne(const std::string& name, int32_t quantity) {
  return name + ": the quantity is " + std::to_string(quantity) + "; it must be at least 1";
}

std::string NotRgb(const std::string& name, uint32_t rgb) {
  // "0x", at most eight digits and the terminator take 11 characters. The first value past
  // 0xFFFFFF reads 0x1000000.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", rgb);
  return name + ": the colour " + hex + " is not 0xRRGGBB";
}

} // namespace RodDisplay::ProblemText
