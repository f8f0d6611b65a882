#pragma once

#include <cstdint>

namespace RodDisplay {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle given by its edges; Right and Bottom lie just outside it.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  // Both raise the overflow error for a rectangle wider or taller than 32 bits can say.
  int32_t Width() const;
  int32_t Height() const;
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TSize {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

} // namespace RodDisplay
