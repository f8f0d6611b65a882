// The allocated-memory count rises with allocations and falls with their release.

#include <RodDisplay/platform/alloc/Memory.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

using namespace RodDisplay;

namespace {

// Keeps the compiler from eliding an allocation whose memory is never read.
void Escape(void* pointer) {
  asm volatile("" : : "g"(pointer) : "memory");
}

TEST(AllocMemSize, RisesOnAllocationAndFallsOnRelease) {
  struct Case {
    size_t count;
    size_t size;
  };
  // The C library keeps a few freed small blocks of each size for reuse and counts them as held,
  // so small objects are measured in bulk, as the program frees them; single large blocks go
  // straight back.
  const Case cases[] = {
      {1, 4 * 1024}, {1, 64 * 1024}, {1, 4 * 1024 * 1024}, {2000, 48}, {500, 256}};
  for (const Case& c : cases) {
    const auto bytes = static_cast<int64_t>(c.count * c.size);
    const int64_t slack = c.count == 1 ? 0 : bytes / 10;
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(c.count);
    int64_t before = AllocMemSize();
    for (size_t i = 0; i < c.count; ++i) {
      blocks.emplace_back(new char[c.size]);
      Escape(blocks.back().get());
    }
    int64_t during = AllocMemSize();
    blocks.clear();
    int64_t after = AllocMemSize();
    EXPECT_GE(during - before, bytes - slack) << c.count << " x " << c.size;
    EXPECT_GE(during - after, bytes - slack) << c.count << " x " << c.size;
  }
}

// The sanitizers bring their own allocator, which reports an impossible size instead.
#if !defined(__SANITIZE_ADDRESS__)
TEST(AllocMemSize, AnAlignedBlockNearTheTopOfTheRangeIsRefused) {
  const int64_t before = AllocMemSize();
  volatile size_t size = SIZE_MAX - 8;
  EXPECT_THROW(Escape(::operator new (size, std::align_val_t{64})), std::bad_alloc);
  EXPECT_EQ(AllocMemSize(), before);
}
#endif

} // namespace
