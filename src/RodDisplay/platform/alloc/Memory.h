#pragma once

#include <cstdint>

namespace RodDisplay {

// The number of bytes the program currently holds on its heap: rises on allocation, falls on
// release.
int64_t AllocMemSize();

} // namespace RodDisplay
