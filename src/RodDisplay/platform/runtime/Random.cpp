/*
 * Draws and both ways of seeding share one Mersenne Twister, made on first use.
 */
#include <RodDisplay/platform/runtime/Random.h>

#include <chrono>
#include <random>

namespace RodDisplay {

namespace {
std::mt19937& Generator() {
  // Starts from seed 0, so a run that never seeds repeats its draws.
  static std::mt19937 generator{0};
  return generator;
}
} // namespace

int32_t Random(int32_t range) {
  if (range <= 0) return 0;
  std::uniform_int_distribution<int32_t> distribution(0, range - 1);
  return distribution(Generator());
}

void Randomize() {
  auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // Folds the clock's upper bits into the 32 that the seed keeps.
  Generator().seed(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
}

void RandSeed(uint32_t seed) {
  Generator().seed(seed);
}

} // namespace RodDisplay
