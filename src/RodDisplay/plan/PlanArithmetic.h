#pragma once
// The plan's 64-bit totals, checked as its 32-bit lengths are.

#include <RodDisplay/platform/runtime/Errors.h>

#include <cstdint>

namespace RodDisplay::PlanArithmetic {

inline int64_t Add(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

inline int64_t Mul(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow();
  return r;
}

} // namespace RodDisplay::PlanArithmetic
