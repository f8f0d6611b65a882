#pragma once

#include <vector>

namespace RodDisplay {

// A list that has shrunk to a quarter of its capacity gives the rest back, so that the lists of a
// form and its scroll box return to their size after a Clear of thousands of displays. Halving
// at most each time the size quarters keeps the cost per removal constant on average.
template <class T> void ReleaseSpareCapacity(std::vector<T>& list) {
  constexpr size_t Small = 64;
  if (list.capacity() > Small && list.size() < list.capacity() / 4) list.shrink_to_fit();
}

} // namespace RodDisplay
