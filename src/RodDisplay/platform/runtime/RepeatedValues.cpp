#include <RodDisplay/platform/runtime/RepeatedValues.h>

#include <RodDisplay/platform/runtime/InParallel.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace RodDisplay {

std::vector<uint64_t> RepeatedValues(const std::vector<uint64_t>& values) {
  // Each part (a 256th of a million hashes, within a core's cache) is sorted on its own, where
  // one sort of them all would take a single core n log n.
  std::array<size_t, 257> start{};
  for (uint64_t value : values)
    ++start[(value >> 56) + 1];
  for (size_t part = 1; part < start.size(); ++part)
    start[part] += start[part - 1];
  std::vector<uint64_t> parted(values.size());
  std::array<size_t, 256> next{};
  std::copy(start.begin(), start.end() - 1, next.begin());
  for (uint64_t value : values)
    parted[next[value >> 56]++] = value;
  std::array<std::vector<uint64_t>, 256> repeated;
  const auto sortPart = [&](size_t part) {
    const auto first = parted.begin() + static_cast<ptrdiff_t>(start[part]);
    const auto last = parted.begin() + static_cast<ptrdiff_t>(start[part + 1]);
    std::sort(first, last);
    for (auto at = first; at != last && at + 1 != last; ++at)
      if (at[0] == at[1] && (repeated[part].empty() || repeated[part].back() != at[0]))
        repeated[part].push_back(at[0]);
  };
  // A short list's parts are sorted here: threads would cost more than they spare.
  if (values.size() < size_t{1} << 16)
    for (size_t part = 0; part < 256; ++part)
      sortPart(part);
  else
    InParallel(256, sortPart);
  // The parts stand in the order of their top bytes, so their lists joined are in order.
  std::vector<uint64_t> all;
  for (const std::vector<uint64_t>& part : repeated)
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

} // namespace RodDisplay
