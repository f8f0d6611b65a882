#include <RodDisplay/platform/runtime/FreeMemory.h>

#include <malloc.h>

namespace RodDisplay {

void ReturnFreeMemoryToSystem() {
  // Releases every whole free page of every arena, not only the top of the heap: the blocks
  // still in use (lists that keep their capacity, caches) are scattered through it.
  malloc_trim(0);
}

} // namespace RodDisplay
