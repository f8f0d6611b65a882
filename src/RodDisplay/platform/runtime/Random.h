#pragma once

#include <cstdint>

namespace RodDisplay {

// The program's one pseudo-random generator.
// Random(n) is uniform over 0 .. n-1 (0 when n <= 0).
int32_t Random(int32_t range);
// Seeds the generator from the clock.
void Randomize();
// Seeds the generator with a fixed value, so that a run of draws can be repeated.
void RandSeed(uint32_t seed);

} // namespace RodDisplay
