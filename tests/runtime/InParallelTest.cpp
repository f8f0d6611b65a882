// Work spread over the cores: every piece runs once, and what a piece raises reaches the caller
// once all have run.

#include <RodDisplay/platform/runtime/InParallel.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(InParallel, RunsEveryPieceOnceAndRaisesWhatOneRaises) {
  std::vector<std::atomic<int>> runs(1000);
  RodDisplay::InParallel(runs.size(), [&](size_t k) { ++runs[k]; });
  for (const std::atomic<int>& count : runs)
    EXPECT_EQ(count, 1);

  EXPECT_THROW(RodDisplay::InParallel(100,
                                      [](size_t k) {
                                        if (k == 37) throw std::runtime_error("piece 37");
                                      }),
               std::runtime_error);
}

} // namespace
