#include <RodDisplay/planfile/PlanNumber.h>

#include <cstdint>
#include <limits>

namespace RodDisplay {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The parts of "-123.45": sign, integer digits, fraction digits; false when the text is not of
// that form.
struct Decimal {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  bool point = false;
};

bool Split(std::string_view text, Decimal& number) {
  size_t at = 0;
  if (at < text.size() && text[at] == '-') {
    number.negative = true;
    ++at;
  }
  const size_t wholeStart = at;
  while (at < text.size() && IsDigit(text[at]))
    ++at;
  number.whole = text.substr(wholeStart, at - wholeStart);
  if (at < text.size() && text[at] == '.') {
    number.point = true;
    const size_t fractionStart = ++at;
    while (at < text.size() && IsDigit(text[at]))
      ++at;
    number.fraction = text.substr(fractionStart, at - fractionStart);
    if (number.fraction.empty()) return false;
  }
  return !number.whole.empty() && at == text.size();
}

bool HasExponent(std::string_view text) {
  return text.find_first_of("eE") != std::string_view::npos;
}

// The largest number of steps as the plan writes it, for the range message.
std::string Largest(int decimals, bool negative) {
  const std::string digits =
      std::to_string(negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                              : int64_t{std::numeric_limits<int32_t>::max()});
  const size_t point = digits.size() - static_cast<size_t>(decimals);
  // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) on an insert into the digits.
  std::string largest(negative ? "-" : "");
  largest.append(digits, 0, point);
  if (decimals > 0) largest.append(".").append(digits, point);
  return largest;
}

// Digits then `pad` zeros as one signed value; false beyond the 32-bit range. The magnitude is
// gathered in 64 bits and stops growing once it passes the range, so no digit string overflows.
bool Accumulate(const Decimal& number, int pad, int32_t& value) {
  const int64_t limit = number.negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                        : int64_t{std::numeric_limits<int32_t>::max()};
  int64_t magnitude = 0;
  auto push = [&](char digit) {
    magnitude = magnitude * 10 + (digit - '0');
    return magnitude <= limit;
  };
  for (char c : number.whole)
    if (!push(c)) return false;
  for (char c : number.fraction)
    if (!push(c)) return false;
  for (int i = 0; i < pad; ++i)
    if (!push('0')) return false;
  value = static_cast<int32_t>(number.negative ? -magnitude : magnitude);
  return true;
}

// Up to nine plain digits, the bulk of a file's numbers, read without splitting: `pad` zeros
// after them (for the places the text leaves out) keep them within 64 bits. False for any other
// text, and past the 32-bit range, which the full reading then reports.
bool PlainDigits(std::string_view text, int pad, int32_t& value) {
  if (text.empty() || text.size() > 9 || pad < 0 || pad > 9) return false;
  int64_t magnitude = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    magnitude = magnitude * 10 + (c - '0');
  }
  for (int i = 0; i < pad; ++i)
    magnitude *= 10;
  if (magnitude > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(magnitude);
  return true;
}

} // namespace

std::string Quoted(std::string_view text) {
  // Built by appending: GCC 12 warns wrongly
  // (-Wrestrict) on a literal put before a
  // temporary.
  std::string quoted(1, '"');
  quoted.append(text);
  quoted += '"';
  return quoted;
}

ReadNumber ReadSteps(std::string_view text, int decimals, std::string_view unit) {
  if (ReadNumber plain; PlainDigits(text, decimals, plain.value)) return plain;
  Decimal number;
  // A text with an exponent never splits: it is looked for only then.
  if (!Split(text, number))
    return {0, HasExponent(text) ? Quoted(text) + " has an exponent; write the length as plain "
                                                  "digits"
                                 : Quoted(text) + " is not a number"};
  const int places = static_cast<int>(number.fraction.size());
  if (places > decimals)
    return {0, std::string(text) + " has " + std::to_string(places) +
                   (places == 1 ? " decimal" : " decimals") + "; the plan declares " +
                   std::to_string(decimals)};
  ReadNumber read;
  if (!Accumulate(number, decimals - places, read.value))
    return {0, std::string(text) + " " + std::string(unit) + " is beyond the integer range (" +
                   (number.negative ? "at least " : "at most ") +
                   Largest(decimals, number.negative) + " " + std::string(unit) + ")"};
  return read;
}

ReadNumber ReadWhole(std::string_view text) {
  if (ReadNumber plain; PlainDigits(text, 0, plain.value)) return plain;
  Decimal number;
  if (!Split(text, number)) return {0, Quoted(text) + " is not a whole number"};
  if (number.point) return {0, std::string(text) + " is not a whole number"};
  ReadNumber read;
  if (!Accumulate(number, 0, read.value))
    return {0, std::string(text) + " is beyond the integer range (" +
                   (number.negative ? "at least " : "at most ") + Largest(0, number.negative) +
                   ")"};
  return read;
}

} // namespace RodDisplay
