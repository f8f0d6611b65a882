#include <RodDisplay/platform/runtime/InParallel.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace RodDisplay {

void InParallel(size_t count, const std::function<void(size_t)>& work) {
  const size_t threads =
      std::min<size_t>(count, std::max<unsigned>(1, std::thread::hardware_concurrency()));
  // Each thread takes every threads-th piece of work; the calling thread takes the first share.
  // What a piece of work raises (running out of memory) ends its thread's share and is raised
  // here once all have run, as one thread would have.
  std::exception_ptr raised;
  std::mutex raisedLock;
  auto share = [&](size_t first) {
    try {
      for (size_t k = first; k < count; k += threads)
        work(k);
    } catch (...) {
      const std::lock_guard lock(raisedLock);
      if (!raised) raised = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> others;
    for (size_t t = 1; t < threads; ++t)
      others.emplace_back(share, t);
    if (threads > 0) share(0);
  }
  if (raised) std::rethrow_exception(raised);
}

} // namespace RodDisplay
