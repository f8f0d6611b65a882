#include <RodDisplay/platform/alloc/Memory.h>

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

// The sanitizer replaces the allocator and keeps its own count.
int64_t RodDisplay::AllocMemSize() {
  return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
}
#else
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

// Every C++ allocation of the process (ours and the toolkit's) passes through these
// replacements, which keep a running total of the usable bytes of the blocks they hand out:
// exact, and as cheap to read as one load, however large and fragmented the heap grows.
namespace {
std::atomic<int64_t> heldBytes{0};

void* Allocate(std::size_t size, std::size_t alignment = 0) {
  if (size == 0) size = 1;
  // Rounding a size near the top of the range up to the alignment would wrap to a tiny block.
  if (alignment > alignof(std::max_align_t) && size > SIZE_MAX - alignment) return nullptr;
  void* block = alignment > alignof(std::max_align_t)
                    ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                    : std::malloc(size);
  if (!block) return nullptr;
  heldBytes.fetch_add(static_cast<int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
  return block;
}

void Release(void* block) noexcept {
  if (!block) return;
  heldBytes.fetch_sub(static_cast<int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
  std::free(block);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment = 0) {
  void* block = Allocate(size, alignment);
  if (!block) throw std::bad_alloc();
  return block;
}
} // namespace

int64_t RodDisplay::AllocMemSize() {
  return heldBytes.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
  return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept {
  Release(block);
}
void operator delete[](void* block) noexcept {
  Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
  Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  Release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  Release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  Release(block);
}
#endif
