#pragma once
// Work spread over the machine's cores, for the few passes over large plans and files that are
// worth a thread each.

#include <cstddef>
#include <functional>

namespace RodDisplay {

// Runs work(0) ... work(count - 1), on as many threads as the machine has cores and no more
// than `count` (the calling thread one of them); returns once all have run, and then raises
// what any of them raised.
void InParallel(size_t count, const std::function<void(size_t)>& work);

} // namespace RodDisplay
