#include <RodDisplay/plan/PlanFigures.h>

#include <RodDisplay/plan/PlanArithmetic.h>

#include <RodDisplay/platform/runtime/Errors.h>

namespace RodDisplay {

namespace {

// (10 * rest) / total and its remainder, for rest below total, without forming 10 * rest, which
// may pass 64 bits: rest is added ten times, modulo total.
int64_t NextDigit(int64_t& rest, int64_t total) {
  int64_t digit = 0;
  int64_t sum = 0;
  for (int i = 0; i < 10; ++i) {
    if (sum >= total - rest) {
      sum -= total - rest;
      ++digit;
    } else {
      sum += rest;
    }
  }
  rest = sum;
  return digit;
}

} // namespace

int64_t YieldTenths(int64_t used, int64_t total) {
  if (used < 0 || total < 0) throw ERangeError();
  if (total == 0) return 0;
  int64_t tenths = PlanArithmetic::Mul(used / total, 1000);
  int64_t rest = used % total;
  for (int64_t scale : {100, 10, 1})
    tenths = PlanArithmetic::Add(tenths, NextDigit(rest, total) * scale);
  // Half up: what is left is at least half the total.
  if (rest >= total - rest) tenths = PlanArithmetic::Add(tenths, 1);
  return tenths;
}

std::string FormatTenths(int64_t tenths) {
  const bool negative = tenths < 0;
  const uint64_t magnitude =
      negative ? 0 - static_cast<uint64_t>(tenths) : static_cast<uint64_t>(tenths);
  return (negative ? "-" : "") + std::to_string(magnitude / 10) + "." +
         static_cast<char>('0' + magnitude % 10);
}

std::string CountOf(int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

} // namespace RodDisplay
