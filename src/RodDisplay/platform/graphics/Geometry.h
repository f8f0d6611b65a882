#pragma once

#include <RodDisplay/platform/runtime/Checked.h>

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
  int32_t Width() const { return SubChecked(Right, Left); }
  int32_t Height() const { return SubChecked(Bottom, Top); }
  friend bool operator==(const TRect&, const TRect&) = default;
};

struct TSize {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

} // namespace RodDisplay
