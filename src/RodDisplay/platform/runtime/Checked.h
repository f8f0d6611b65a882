#pragma once
// 32-bit signed integer arithmetic that raises EIntOverflow instead of wrapping, and integer
// division that truncates toward zero.

#include <RodDisplay/platform/runtime/Errors.h>

#include <cstdint>

namespace RodDisplay {

inline int32_t AddChecked(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

inline int32_t SubChecked(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

inline int32_t MulChecked(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

// Signed division truncating toward zero (-7 div 2 is -3). The divisor is a positive constant
// everywhere in the program, so neither division by zero nor INT32_MIN / -1 can occur.
template <int32_t Divisor>
requires(Divisor > 0) constexpr int32_t Div(int32_t a) {
  return a / Divisor;
}

} // namespace RodDisplay
