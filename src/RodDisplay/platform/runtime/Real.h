#pragma once
// Real arithmetic in the extended format: intermediate results carry a 64-bit significand
// (long double on x86-64) and are rounded to single precision only where a Single is stored.
// Division never yields an infinity or a NaN: it raises the floating-point errors instead.

#include <RodDisplay/platform/runtime/Errors.h>

#include <cmath>
#include <cstdint>

namespace RodDisplay {

using Extended = long double;
using Single = float;

static_assert(sizeof(Extended) >= 10, "Extended must be the 80-bit x87 format");

// The quotient; 0 / 0 (or a NaN) raises EInvalidOp, any other division by zero EZeroDivide.
inline Extended DivideReal(Extended dividend, Extended divisor) {
  if (std::isnan(dividend) || std::isnan(divisor)) throw EInvalidOp();
  if (divisor == 0) {
    if (dividend == 0) throw EInvalidOp();
    throw EZeroDivide();
  }
  return dividend / divisor;
}

// Truncation toward zero to a 64-bit integer; a value outside that range is invalid.
inline int64_t Trunc(Extended value) {
  constexpr Extended limit = 9223372036854775808.0L; // 2^63
  if (std::isnan(value) || value >= limit || value < -limit) throw EInvalidOp();
  return static_cast<int64_t>(value);
}

// Range-checked narrowing of a 64-bit integer to a 32-bit field.
inline int32_t NarrowToInt32(int64_t value) {
  if (value < INT32_MIN || value > INT32_MAX) throw ERangeError();
  return static_cast<int32_t>(value);
}

} // namespace RodDisplay
