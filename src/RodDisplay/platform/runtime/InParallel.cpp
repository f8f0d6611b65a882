#include <RodDisplay/platform/runtime/InParallel.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace RodDisplay {

void InParallel(size_t count, const std::function<void(size_t)>& work) {
  const size_t threads =
      std::min<size_t>(count, std::max<unsigned>(1, std::thread::hardware_concurrency()));
  // Each thread takes every threads-th piece of work; the calling thread takes the first share.
  auto share = [&](size_t first) {
    for (size_t k = first; k < count; k += threads)
      work(k);
  };
  std::vector<std::jthread> others;
  for (size_t t = 1; t < threads; ++t)
    others.emplace_back(share, t);
  if (threads > 0) share(0);
}

} // namespace RodDisplay
