#pragma once
// The values of a large list that occur more than once: how a reader finds the few pattern keys,
// or patterns, whose hashes meet among a million, to compare those alone.

#include <cstdint>
#include <vector>

namespace RodDisplay {

// The values that occur more than once, each once, in increasing order. A large list is parted by
// the values' top byte and each part sorted on a core of its own.
std::vector<uint64_t> RepeatedValues(const std::vector<uint64_t>& values);

} // namespace RodDisplay
