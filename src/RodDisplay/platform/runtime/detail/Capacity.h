#pragma once

#include <vector>

namespace RodDisplay {

// Gives back the spare room of a list that has shrunk to a quarter of its capacity or less. A
// list of thousands of displays, cleared, returns to its usual size instead of keeping its peak;
// waiting for a quarter keeps every push and erase amortised constant.
template <typename T> void GiveBackSpareRoom(std::vector<T>& items) {
  if (items.size() <= items.capacity() / 4) items.shrink_to_fit();
}

} // namespace RodDisplay
