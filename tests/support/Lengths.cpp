/*
 * Converts element by element, in order; the array gets its full length before the indexed writes,
 * and empty input gives empty output.
 */
#include "Lengths.h"

RodDisplay::TRodLengths ToLengths(const std::vector<int32_t>& values) {
  RodDisplay::TRodLengths lengths;
  lengths.SetLength(static_cast<int32_t>(values.size()));
  for (int32_t i = 0; i < lengths.Length(); ++i)
    lengths[i] = values[static_cast<size_t>(i)];
  return lengths;
}

std::vector<int32_t> Values(const RodDisplay::TRodLengths& lengths) {
  return std::vector<int32_t>(lengths.begin(), lengths.end());
}
