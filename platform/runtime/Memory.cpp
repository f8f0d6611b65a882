#include "runtime/Memory.h"

#if defined(__SANITIZE_ADDRESS__)
#define ROD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROD_ASAN 1
#endif
#endif

#ifdef ROD_ASAN
#include <cstddef>

// Part of the sanitizer run time of both GCC and clang; only clang ships its header.
extern "C" size_t __sanitizer_get_current_allocated_bytes();

// The sanitizer replaces the C library's allocator and keeps its own count.
int64_t AllocMemSize() {
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
}
#else
#include <malloc.h>

// The C library allocator's own statistics: bytes in blocks handed out from the arenas and
// from mmap.
int64_t AllocMemSize() {
  struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}
#endif
